/*
 * Builds small picture files in memory that claim large dimensions or unpack to far more data than
 * they occupy. The PNG makers share one path: a run of compressed zeros is wrapped as zlib data,
 * then framed in checksummed chunks behind a header with the wanted size. The JPEG maker encodes a
 * real small image and overwrites its declared size, while GIF and SVG are put together from
 * literal bytes and text.
 */
#include "HostilePictures.h"

#include "CodingBomb.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

namespace TestSupport {

namespace HostilePictures {

namespace {

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngHeader(QSize size, char bitDepth, char colourType)
{
    QByteArray header = bigEndian32(quint32(size.width())) + bigEndian32(quint32(size.height()));
    header += bitDepth;
    header += colourType;
    header += QByteArray(3, '\0'); // deflate, adaptive filtering, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
}

QByteArray pngWithData(QSize size, char bitDepth, char colourType, const QByteArray &zlibData)
{
    QByteArray png = pngHeader(size, bitDepth, colourType);
    // Colour type 3 needs its palette before the image data. Pixels of value 0 take the first
    // entry, white.
    if (colourType == 3)
        png += pngChunk("PLTE", QByteArray("\xff\xff\xff\x20\x60\xc0", 6));
    return png + pngChunk("IDAT", zlibData) + pngChunk("IEND", QByteArray());
}

} // namespace

// Made from the repeated deflate blocks of the gzip test data.
QByteArray zlibOfZeros(qint64 bytes)
{
    const qint64 mebibyte = 1 << 20;
    // Rounds up to whole MiB, so that one block's checksum can be repeated: 1048577 bytes become
    // 2097152.
    const qint64 whole = (bytes + mebibyte - 1) / mebibyte * mebibyte;
    const QByteArray gzip = gzipOfZeros(whole);
    // Drops the 10-byte gzip header and the 8-byte trailer, 18 bytes in all, leaving the bare
    // deflate stream. This relies on a gzip header without optional fields.
    const QByteArray deflated = gzip.mid(10, gzip.size() - 18);
    const QByteArray zeros(int(mebibyte), '\0');
    const uLong oneAdler = adler32(1, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    uLong adler = adler32(0, nullptr, 0);
    // Combines the checksum of one MiB of zeros with itself, so the full data is never held or
    // read here.
    for (qint64 done = 0; done < whole; done += mebibyte)
        adler = adler32_combine(adler, oneAdler, mebibyte);
    return QByteArray("\x78\xda", 2) + deflated + bigEndian32(quint32(adler));
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // The CRC covers the type and the data but not the length, so those two are joined first.
    const QByteArray typed = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()));
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(quint32(crc));
}

// The product is taken in 64 bits. At 20000 x 20000 the rows need 400020000 bytes, which become
// 382 MiB, so some zeros follow the last row.
QByteArray palettePng(QSize size)
{
    // Every row: filter 0, then the first palette entry for each pixel.
    return pngWithData(size, 8, 3, zlibOfZeros((qint64(size.width()) + 1) * size.height()));
}

QByteArray deepPng(QSize size)
{
    // Eight bytes a pixel: four channels of two bytes.
    return pngWithData(size, 16, 6, zlibOfZeros((qint64(size.width()) * 8 + 1) * size.height()));
}

// Greyscale at one byte a pixel: 10 x 10 needs 110 bytes with its filter bytes, and whatever
// `inflated` adds beyond that is surplus.
QByteArray pngWithInflatingData(QSize size, qint64 inflated)
{
    return pngWithData(size, 8, 0, zlibOfZeros(inflated));
}

QByteArray jpegDeclaring(QSize size, bool progressive)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(QColor(40, 120, 200));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(small);
    QByteArray jpeg = buffer.data();
    // The frame header: marker, length (2), precision (1), height (2), width (2).
    const int frame = jpeg.indexOf(progressive ? QByteArray("\xff\xc2", 2) : QByteArray("\xff\xc0", 2));
    if (frame < 0)
        return QByteArray();
    // Height starts at 2 + 2 + 1 = 5 bytes past the marker and width at 7. Both fields hold 16
    // bits, so neither side may exceed 65535. The scan data still codes 16 x 16 pixels.
    qToBigEndian(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray gifDeclaring(QSize size)
{
    QByteArray sizes(4, '\0');
    qToLittleEndian(quint16(size.width()), sizes.data());
    qToLittleEndian(quint16(size.height()), sizes.data() + 2);
    // The screen, a global table of two colours, one frame at (0, 0), the
    // LZW data of one pixel, the end.
    return QByteArray("GIF89a", 6) + sizes + QByteArray("\x80\x00\x00\xff\xff\xff\x00\x00\x00", 9) +
           QByteArray("\x2c\x00\x00\x00\x00", 5) + sizes + QByteArray("\x00\x02\x02\x44\x01\x00\x3b", 7);
}

QByteArray svg(QSize size, const QByteArray &viewBox)
{
    const QByteArray box = viewBox.isEmpty() ? QByteArray() : " viewBox=\"" + viewBox + "\"";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(size.width()) + "\" height=\"" +
           QByteArray::number(size.height()) + "\"" + box + "><rect x=\"0\" y=\"0\" width=\"" +
           QByteArray::number(size.width() / 2) + "\" height=\"" + QByteArray::number(size.height() / 2) +
           "\" fill=\"#ff0000\"/></svg>\n";
}

QByteArray gzipped(const QByteArray &bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray packed;
    char buffer[1 << 16];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    // A completely filled buffer may mean more output is waiting, so the loop ends on the first
    // round that leaves room.
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, Z_FINISH);
        packed.append(buffer, int(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return packed;
}

} // namespace HostilePictures

} // namespace TestSupport
