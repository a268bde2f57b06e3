#include "strokes/PiecePicture.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTransform>
#include <QVector>

#include <cstring>

namespace {
// The item cache keeps this many pixels around an item's aligned bounds.
constexpr int CacheMargin = 2;
constexpr int Coverages = 256;
// Runs are kept in two bytes each: wider pictures keep four bytes per pixel.
constexpr int LongestRun = 0xffff;

// Per opaque colour, the colour at each coverage (as a colour table, not
// premultiplied), filled in as pictures meet the coverages. Pictures share
// the table they were made with. Pieces are pictured on the GUI thread and
// on the export's worker thread: the tables are used under their lock.
struct CoverageTables
{
    QMutex lock;
    QHash<QRgb, QVector<QRgb>> byColour;
};

CoverageTables &coverageTables()
{
    // Never destroyed: pictures may still go while the process's statics are
    // torn down.
    static auto *tables = new CoverageTables;
    return *tables;
}

// The opaque colour of picture, or 0 when no pixel is opaque.
QRgb opaqueColour(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) == 255)
                return line[x];
        }
    }
    return 0;
}

void appendNumber(QByteArray &to, int number)
{
    const auto value = quint16(number);
    to.append(reinterpret_cast<const char *>(&value), sizeof value);
}

int takeNumber(const char *&from)
{
    quint16 value;
    std::memcpy(&value, from, sizeof value);
    from += sizeof value;
    return value;
}

// picture (premultiplied) as runs of coverages of one opaque colour, and
// that colour's table in coloured; empty when some pixel is not the colour
// at its coverage. Each row is the number of its runs, then per run the
// pixels skipped before it, its length and its coverages.
QByteArray asCoverageRuns(const QImage &picture, QVector<QRgb> *coloured)
{
    if (picture.width() > LongestRun)
        return {};
    const QRgb colour = opaqueColour(picture);
    if (!colour)
        return {};
    CoverageTables &tables = coverageTables();
    const QMutexLocker locked(&tables.lock);
    QVector<QRgb> &table = tables.byColour[colour];
    if (table.isEmpty())
        table = QVector<QRgb>(Coverages, 0);
    QByteArray runs;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const int countAt = runs.size();
        appendNumber(runs, 0);
        int count = 0;
        int end = 0;
        for (int x = 0; x < picture.width();) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < picture.width() && line[x] != 0; ++x) {
                const QRgb pixel = line[x];
                const int coverage = qAlpha(pixel);
                if (coverage == 0)
                    return {};
                if (qAlpha(table.at(coverage)) != coverage)
                    table[coverage] = qUnpremultiply(pixel);
                if (qPremultiply(table.at(coverage)) != pixel)
                    return {};
            }
            appendNumber(runs, start - end);
            appendNumber(runs, x - start);
            for (int i = start; i < x; ++i)
                runs.append(char(qAlpha(line[i])));
            end = x;
            ++count;
        }
        const auto counted = quint16(count);
        std::memcpy(runs.data() + countAt, &counted, sizeof counted);
    }
    runs.squeeze();
    *coloured = table;
    return runs;
}
} // namespace

QRect PiecePicture::areaOf(const QRectF &bounds)
{
    // As the graphics scene widens an empty side before it aligns the bounds.
    QRectF widened = bounds;
    if (widened.width() == 0)
        widened.adjust(-0.00001, 0, 0.00001, 0);
    if (widened.height() == 0)
        widened.adjust(0, -0.00001, 0, 0.00001);
    return widened.toAlignedRect().adjusted(-CacheMargin, -CacheMargin, CacheMargin, CacheMargin);
}

void PiecePicture::clear()
{
    m_image = QImage();
    m_runs.clear();
    m_coloured.clear();
}

void PiecePicture::paint(QPainter *painter, const QRect &area, const Draw &draw)
{
    if ((m_image.isNull() && !isCompact()) || m_area != area)
        build(area, painter->renderHints(), draw);
    const QImage picture = isCompact() ? unpacked() : m_image;
    // No memory for a picture of this size: the piece is drawn as it is.
    if (picture.isNull()) {
        draw(painter);
        return;
    }
    // A turned or scaled painter samples the picture: it samples the same
    // pixels in the item cache's own format.
    if (isCompact() && painter->worldTransform().type() > QTransform::TxTranslate)
        painter->drawImage(area.topLeft(), picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    else
        painter->drawImage(area.topLeft(), picture);
}

QImage PiecePicture::unpacked() const
{
    QImage coverages(m_area.size(), QImage::Format_Indexed8);
    if (coverages.isNull())
        return {};
    coverages.fill(0u);
    coverages.setColorTable(m_coloured);
    const char *from = m_runs.constData();
    for (int y = 0; y < coverages.height(); ++y) {
        uchar *line = coverages.scanLine(y);
        int x = 0;
        for (int count = takeNumber(from); count > 0; --count) {
            x += takeNumber(from);
            const int length = takeNumber(from);
            std::memcpy(line + x, from, size_t(length));
            from += length;
            x += length;
        }
    }
    return coverages;
}

void PiecePicture::build(const QRect &area, QPainter::RenderHints hints, const Draw &draw)
{
    clear();
    m_area = area;
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints, true);
    painter.translate(-area.topLeft());
    draw(&painter);
    painter.end();
    m_runs = asCoverageRuns(picture, &m_coloured);
    if (!isCompact())
        m_image = picture;
}
