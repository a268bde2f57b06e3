/*
 * Writes a noisy JPEG through libjpeg one row at a time, so memory use grows with the width and
 * not with the pixel count. The rows go to a ".part" file that takes its final name after a clean
 * close. A later call that finds a non-empty file at the path returns at once.
 */
#include "GrainyPhoto.h"

#include "CameraPhotos.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <cstdio>

#include <jpeglib.h>

namespace TestSupport {

namespace {

constexpr int Quality = 92;
// How far a pixel's brightness strays, either way.
constexpr int GrainAmplitude = 6;

// A cheap generator of the same noise on every run.
quint32 nextNoise(quint32 &state)
{
    // An xorshift step: a zero state would stay zero for good, so the seed must not be zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

bool grainyPhoto(const QString &path, QSize size, bool progressive)
{
    // Size and coding are not compared with the existing file, so each variant needs its own path.
    if (QFileInfo(path).size() > 0)
        return true;
    const QString partial = path + QStringLiteral(".part");
    FILE *out = std::fopen(QFile::encodeName(partial).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct coder{};
    jpeg_error_mgr errors{};
    coder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&coder);
    jpeg_stdio_dest(&coder, out);
    coder.image_width = JDIMENSION(size.width());
    coder.image_height = JDIMENSION(size.height());
    coder.input_components = 3;
    coder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&coder);
    jpeg_set_quality(&coder, Quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&coder);
    jpeg_start_compress(&coder, TRUE);
    QVector<JSAMPLE> row(size.width() * 3);
    quint32 noise = 2463534242u;
    while (int(coder.next_scanline) < size.height()) {
        const int y = int(coder.next_scanline);
        for (int x = 0; x < size.width(); ++x) {
            const QColor base = CameraPhotos::colourAt(QPointF((x + 0.5) / size.width(), (y + 0.5) / size.height()));
            // The remainder modulo 13 runs from 0 to 12, giving a grain of -6 to 6. Adding the
            // same grain to all three channels shifts brightness rather than hue.
            const int grain = int(nextNoise(noise) % (2 * GrainAmplitude + 1)) - GrainAmplitude;
            row[3 * x] = JSAMPLE(qBound(0, base.red() + grain, 255));
            row[3 * x + 1] = JSAMPLE(qBound(0, base.green() + grain, 255));
            row[3 * x + 2] = JSAMPLE(qBound(0, base.blue() + grain, 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&coder, rows, 1);
    }
    jpeg_finish_compress(&coder);
    jpeg_destroy_compress(&coder);
    const bool closed = std::fclose(out) == 0;
    return closed && QFile::rename(partial, path);
}

} // namespace TestSupport
