#include "PictureReader.h"

#include "GzipInflate.h"
#include "PictureLimits.h"
#include "PngImageData.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtDebug>

#include <cmath>

namespace PictureReader {

namespace {

enum class Scaling { PastBudget, ToDrawn };

constexpr int MiB = 1024 * 1024;

bool isVector(const QByteArray &format)
{
    return format == "svg" || format == "svgz";
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// A compressed SVG, inflated within its limit; an empty reason when `bytes`
// holds the document.
QString inflateSvg(QIODevice &device, QByteArray &bytes)
{
    switch (GzipInflate::inflate(device, PictureLimits::SvgDocumentBytes, bytes)) {
    case GzipInflate::Outcome::Whole:
        return QString();
    case GzipInflate::Outcome::PastLimit:
        return QStringLiteral("its compressed data inflates past %1 MiB").arg(PictureLimits::SvgDocumentBytes / MiB);
    case GzipInflate::Outcome::Broken:
        break;
    }
    return QStringLiteral("its compressed data is broken");
}

// Why the picture that `reader` reads from `device` is not decoded; empty
// when it may be. Only the header is read, except for an SVG within its
// limit, which Qt's reader parses whole to know its size.
QString refusalOfHeader(QImageReader &reader, QIODevice &device)
{
    if (reader.format().isEmpty())
        return QStringLiteral("it is not a picture (%1)").arg(reader.errorString());
    if (isVector(reader.format()) && !device.isSequential() &&
        device.size() - device.pos() > PictureLimits::SvgDocumentBytes)
        return QStringLiteral("its SVG document is larger than %1 MiB").arg(PictureLimits::SvgDocumentBytes / MiB);
    // Before the reader takes the header from the device.
    const QString imageData = PngImageData::refusalOf(device);
    if (!imageData.isEmpty())
        return imageData;
    const QSize declared = reader.size();
    if (!declared.isValid())
        return QStringLiteral("its header declares no size");
    if (!isVector(reader.format()) && pixelsOf(declared) > PictureLimits::PixelBudget)
        return QStringLiteral("it declares %1 x %2 pixels, past the budget of %3 megapixels")
            .arg(declared.width())
            .arg(declared.height())
            .arg(PictureLimits::PixelBudget / (1000 * 1000));
    return QString();
}

QSize fitted(QSize size, QSize bound)
{
    return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The size an SVG is drawn at: its own, else the size shown, within the budget.
QSize vectorTarget(QSize declared, QSize drawn, Scaling scaling)
{
    QSize target = declared;
    if (drawn.isValid() && (scaling == Scaling::ToDrawn || pixelsOf(declared) > PictureLimits::PixelBudget))
        target =
            scaling == Scaling::ToDrawn ? drawn.expandedTo(QSize(1, 1)).boundedTo(declared) : fitted(declared, drawn);
    if (pixelsOf(target) > PictureLimits::PixelBudget) {
        const int side = int(std::sqrt(double(PictureLimits::PixelBudget)));
        target = fitted(target, QSize(side, side)).boundedTo(target);
    }
    return target;
}

QImage refuse(const QString &origin, const QString &reason)
{
    qWarning().noquote() << "picture not read:" << origin << "-" << reason;
    return QImage();
}

QImage decode(QIODevice &source, const QString &origin, QSize drawn, Scaling scaling)
{
    QIODevice *device = &source;
    QByteArray inflated;
    QBuffer inflatedDevice(&inflated);
    QByteArray format;
    if (GzipInflate::startsWithGzip(source.peek(2))) {
        const QString reason = inflateSvg(source, inflated);
        if (!reason.isEmpty())
            return refuse(origin, reason);
        inflatedDevice.open(QIODevice::ReadOnly);
        device = &inflatedDevice;
        // Qt reads no other picture from gzip.
        format = "svg";
    }
    QImageReader reader(device, format);
    const QString reason = refusalOfHeader(reader, *device);
    if (!reason.isEmpty())
        return refuse(origin, reason);

    const QSize declared = reader.size();
    const QSize target =
        isVector(reader.format())
            ? vectorTarget(declared, drawn, scaling)
            : (scaling == Scaling::ToDrawn ? drawn.expandedTo(QSize(1, 1)).boundedTo(declared) : declared);
    if (target != declared)
        reader.setScaledSize(target);
    const QImage picture = reader.read();
    if (picture.isNull())
        qWarning().noquote() << "picture could not be read:" << origin << "-" << reader.errorString();
    return picture;
}

QImage decodeFile(const QString &path, QSize drawn, Scaling scaling)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "picture file could not be read:" << path << "-" << file.errorString();
        return QImage();
    }
    return decode(file, path, drawn, scaling);
}

} // namespace

QImage read(const QString &path, QSize drawn)
{
    return decodeFile(path, drawn, Scaling::PastBudget);
}

QImage read(const QByteArray &bytes, const QString &origin, QSize drawn)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, origin, drawn, Scaling::PastBudget);
}

QImage readScaled(const QString &path, QSize drawn)
{
    return decodeFile(path, drawn, Scaling::ToDrawn);
}

QString refusalOf(QIODevice &device)
{
    if (GzipInflate::startsWithGzip(device.peek(2)))
        return QStringLiteral("it is compressed");
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return QString();
    return refusalOfHeader(reader, device);
}

} // namespace PictureReader
