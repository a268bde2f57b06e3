#include "DecoderAnswer.h"

#include "PictureLimits.h"

#include <QColorSpace>
#include <QDataStream>
#include <QIODevice>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DecoderAnswer {

namespace {

const QByteArray Magic("TAVLOPIC");
constexpr int FixedHeaderBytes = 32;
constexpr qint64 PixelAlignment = 64;
// No picture the reader hands back holds more than 8 bytes a pixel.
constexpr qint64 MostBytesPerPixel = 8;
constexpr int MostColours = 256;

struct Header
{
    qint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 bytesPerLine = 0;
    qint32 colourCount = 0;
    qint32 profileBytes = 0;

    qint64 pixelOffset() const
    {
        const qint64 end = FixedHeaderBytes + qint64(colourCount) * 4 + profileBytes;
        return (end + PixelAlignment - 1) / PixelAlignment * PixelAlignment;
    }
    qint64 fileBytes() const { return pixelOffset() + qint64(bytesPerLine) * height; }
};

// The bytes of one row of `width` pixels of `format`, as QImage lays them.
qint64 rowBytes(QImage::Format format, int width)
{
    const qint64 bits = qint64(width) * QImage::toPixelFormat(format).bitsPerPixel();
    return ((bits + 31) / 32) * 4;
}

bool takes(const Header &header)
{
    if (header.format <= QImage::Format_Invalid || header.format >= QImage::NImageFormats)
        return false;
    if (header.width <= 0 || header.height <= 0 || qint64(header.width) * header.height > PictureLimits::PixelBudget)
        return false;
    if (header.bytesPerLine != rowBytes(QImage::Format(header.format), header.width) ||
        qint64(header.bytesPerLine) * header.height > PictureLimits::PixelBudget * MostBytesPerPixel)
        return false;
    return header.colourCount >= 0 && header.colourCount <= MostColours && header.profileBytes >= 0 &&
           header.profileBytes <= PictureLimits::PngProfileBytes;
}

void unmap(void *info)
{
    const auto *mapping = static_cast<QPair<void *, size_t> *>(info);
    munmap(mapping->first, mapping->second);
    delete mapping;
}

} // namespace

bool write(const QImage &image, int fd)
{
    Header header;
    header.format = image.format();
    header.width = image.width();
    header.height = image.height();
    header.bytesPerLine = image.bytesPerLine();
    const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    const QVector<QRgb> colours = image.colorTable();
    header.colourCount = colours.size();
    header.profileBytes = profile.size();

    QByteArray start;
    QDataStream stream(&start, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData(Magic.constData(), Magic.size());
    stream << header.format << header.width << header.height << header.bytesPerLine << header.colourCount
           << header.profileBytes;
    for (const QRgb colour : colours)
        stream << quint32(colour);
    stream.writeRawData(profile.constData(), profile.size());
    start.append(QByteArray(int(header.pixelOffset() - start.size()), '\0'));
    // The header, then the pixels, each in as few writes as the kernel takes.
    const auto writeAll = [fd](const char *data, qint64 size, qint64 at) {
        while (size > 0) {
            const ssize_t part = pwrite(fd, data, size_t(size), off_t(at));
            if (part <= 0)
                return false;
            data += part;
            size -= part;
            at += part;
        }
        return true;
    };
    return writeAll(start.constData(), start.size(), 0) &&
           writeAll(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes(), header.pixelOffset());
}

QImage mapped(int fd, QString &problem)
{
    problem = QStringLiteral("the picture decoder handed back no picture the program takes");
    struct stat file = {};
    if (fstat(fd, &file) != 0 || file.st_size < FixedHeaderBytes)
        return QImage();
    char fixed[FixedHeaderBytes];
    if (pread(fd, fixed, FixedHeaderBytes, 0) != FixedHeaderBytes ||
        QByteArray::fromRawData(fixed, Magic.size()) != Magic)
        return QImage();
    Header header;
    QDataStream in(QByteArray(fixed + Magic.size(), FixedHeaderBytes - Magic.size()));
    in.setByteOrder(QDataStream::LittleEndian);
    in >> header.format >> header.width >> header.height >> header.bytesPerLine >> header.colourCount >>
        header.profileBytes;
    if (in.status() != QDataStream::Ok || !takes(header) || file.st_size != header.fileBytes())
        return QImage();

    const size_t length = size_t(file.st_size);
    void *base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (base == MAP_FAILED)
        return QImage();
    const auto *bytes = static_cast<const uchar *>(base);
    QVector<QRgb> colours(header.colourCount);
    for (int i = 0; i < header.colourCount; ++i) {
        const uchar *at = bytes + FixedHeaderBytes + 4 * i;
        colours[i] = QRgb(at[0] | at[1] << 8 | at[2] << 16 | quint32(at[3]) << 24);
    }
    const QByteArray profile(reinterpret_cast<const char *>(bytes) + FixedHeaderBytes + 4 * header.colourCount,
                             header.profileBytes);
    auto *mapping = new QPair<void *, size_t>(base, length);
    QImage image(static_cast<uchar *>(base) + header.pixelOffset(), header.width, header.height, header.bytesPerLine,
                 QImage::Format(header.format), unmap, mapping);
    if (image.isNull()) {
        unmap(mapping);
        return QImage();
    }
    if (!colours.isEmpty())
        image.setColorTable(colours);
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    problem.clear();
    return image;
}

} // namespace DecoderAnswer
