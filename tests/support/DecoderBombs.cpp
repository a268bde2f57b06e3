#include "DecoderBombs.h"

#include "HostilePictures.h"

#include <QVector>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <zlib.h>

namespace TestSupport {
namespace DecoderBombs {

namespace {

using HostilePictures::pngChunk;

// libpng inflates a text chunk up to 8,000,000 bytes.
constexpr int TextChunkInflated = 7900000;

QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray zlibCompressed(const QByteArray &bytes)
{
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray packed(int(length), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &length, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), 9);
    packed.resize(int(length));
    return packed;
}

// An RGB PNG of one black pixel with `beforeData` ahead of its image data.
QByteArray onePixelPng(const QByteArray &beforeData)
{
    const QByteArray header("\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 13);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + beforeData +
           pngChunk("IDAT", zlibCompressed(QByteArray(4, '\0'))) + pngChunk("IEND", QByteArray());
}

} // namespace

QByteArray gifOnScreen(QSize screen, QSize frame, int frames)
{
    QByteArray gif = QByteArray("GIF89a", 6) + littleEndian16(screen.width()) + littleEndian16(screen.height());
    gif += QByteArray("\x80\x00\x00\xff\xff\xff\x00\x00\x00", 9);
    for (int n = 0; n < frames; ++n) {
        // The frame at (0, 0), then LZW data that clears and ends at once:
        // the decoder fills the rest of the frame itself.
        gif += QByteArray("\x2c\x00\x00\x00\x00", 5) + littleEndian16(frame.width()) + littleEndian16(frame.height());
        gif += QByteArray("\x00\x02\x02\x44\x01\x00", 6);
    }
    return gif + ";";
}

QByteArray gifRepeatingLongestCode(QSize frame, int frames, int repeats, int delayCentiseconds)
{
    // Codes of a minimum size of 2 bits: clear 4, end 5, the table from 6
    // up to 4095, each code read as wide as the decoder's table then is.
    constexpr int ClearCode = 4;
    constexpr int EndCode = 5;
    constexpr int LongestCode = 4095;
    QByteArray packed;
    quint32 bits = 0;
    int bitCount = 0;
    int width = 3;
    auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            packed += char(bits & 0xff);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    put(ClearCode);
    put(1);
    // Each code names the entry about to be made: the string before it and
    // one more red pixel.
    for (int code = EndCode + 1, tableSize = 8; code <= LongestCode; ++code) {
        put(code);
        if (code + 1 >= tableSize && tableSize < 4096) {
            tableSize *= 2;
            ++width;
        }
    }
    for (int n = 0; n < repeats; ++n)
        put(LongestCode);
    put(EndCode);
    if (bitCount > 0)
        packed += char(bits & 0xff);
    QByteArray data(1, char(2));
    for (int at = 0; at < packed.size(); at += 255) {
        const QByteArray part = packed.mid(at, 255);
        data += char(part.size()) + part;
    }
    data += char(0);

    QByteArray gif = QByteArray("GIF89a", 6) + littleEndian16(frame.width()) + littleEndian16(frame.height());
    gif += QByteArray("\x81\x00\x00", 3) + QByteArray("\xff\xff\xff\xff\x00\x00\x00\x00\xff\x00\x80\x00", 12);
    gif += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int n = 0; n < frames; ++n) {
        gif += QByteArray("\x21\xf9\x04\x04", 4) + littleEndian16(delayCentiseconds) + QByteArray("\x00\x00", 2);
        gif += QByteArray("\x2c\x00\x00\x00\x00", 5) + littleEndian16(frame.width()) + littleEndian16(frame.height());
        gif += char(0) + data;
    }
    return gif + ";";
}

QByteArray icoHolding(const QByteArray &picture)
{
    // The header: reserved, icon, one entry; the entry: 256 x 256 (as 0),
    // no palette, one plane, 32 bits, the size and the offset.
    return QByteArray("\x00\x00\x01\x00\x01\x00", 6) + QByteArray("\x00\x00\x00\x00\x01\x00\x20\x00", 8) +
           littleEndian32(quint32(picture.size())) + littleEndian32(22) + picture;
}

QByteArray textChunks(int chunks)
{
    const QByteArray text = zlibCompressed(QByteArray(TextChunkInflated, 'a'));
    QByteArray texts;
    for (int n = 0; n < chunks; ++n)
        texts += pngChunk("zTXt", "Comment" + QByteArray::number(n) + QByteArray(2, '\0') + text);
    return texts;
}

QByteArray pngWithTextChunks(int chunks)
{
    return onePixelPng(textChunks(chunks));
}

QByteArray pngWithProfiles(int profiles)
{
    constexpr int ProfileInflated = 4 << 20;
    const QByteArray profile =
        pngChunk("iCCP", "profile" + QByteArray(2, '\0') + zlibCompressed(QByteArray(ProfileInflated, '\0')));
    QByteArray chunks;
    chunks.reserve(profile.size() * profiles);
    for (int n = 0; n < profiles; ++n)
        chunks += profile;
    return onePixelPng(chunks);
}

QByteArray icoSharingImageData(int entries)
{
    constexpr int Side = 8192;
    constexpr int HeadBytes = 8 + 25 + 8; // signature, IHDR, the head of the chunk reaching the image data
    constexpr int DirectoryStart = 6;
    // Each row: its filter byte and 8-bit RGBA pixels, all zeros.
    const qint64 rows = qint64(Side) * (1 + 4 * Side);
    const QByteArray imageData = pngChunk("IDAT", HostilePictures::zlibOfZeros(rows)) + pngChunk("IEND", "");
    const QByteArray header = bigEndian32(Side) + bigEndian32(Side) + QByteArray("\x08\x06\x00\x00\x00", 5);
    const quint32 firstHead = DirectoryStart + 16 * entries;
    // Past every head and the one check sum the reaching chunks end on.
    const quint32 shared = firstHead + quint32(HeadBytes * entries) + 4;
    QByteArray directory;
    QByteArray heads;
    for (int n = 0; n < entries; ++n) {
        const quint32 at = firstHead + quint32(HeadBytes * n);
        directory += QByteArray("\x00\x00\x00\x00\x01\x00\x20\x00", 8) +
                     littleEndian32(shared + quint32(imageData.size()) - at) + littleEndian32(at);
        heads += QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                 bigEndian32(shared - 4 - at - HeadBytes) + "vaRi";
    }
    return QByteArray("\x00\x00\x01\x00", 4) + littleEndian16(entries) + directory + heads + QByteArray(4, '\0') +
           imageData;
}

QByteArray arithmeticRefinements(int refinements)
{
    constexpr int Side = 512;
    // A chequerboard: every block's highest coefficient set and no other
    // AC one, in a few bytes.
    constexpr int Swing = 20;
    // Written by libjpeg into memory: the DC scan and the AC scan but for
    // the coefficients' last bit, which is all it is asked for.
    unsigned char *written = nullptr;
    unsigned long writtenBytes = 0;
    jpeg_compress_struct coder{};
    jpeg_error_mgr errors{};
    coder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&coder);
    jpeg_mem_dest(&coder, &written, &writtenBytes);
    coder.image_width = Side;
    coder.image_height = Side;
    coder.input_components = 1;
    coder.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&coder);
    jpeg_set_quality(&coder, 100, TRUE);
    coder.arith_code = TRUE;
    jpeg_scan_info scans[2] = {{1, {0, 0, 0, 0}, 0, 0, 0, 0}, {1, {0, 0, 0, 0}, 1, 63, 0, 1}};
    coder.scan_info = scans;
    coder.num_scans = 2;
    jpeg_start_compress(&coder, TRUE);
    QVector<JSAMPLE> row(Side);
    while (coder.next_scanline < JDIMENSION(Side)) {
        for (int x = 0; x < Side; ++x)
            row[x] = JSAMPLE((x + int(coder.next_scanline)) % 2 ? 128 + Swing : 128 - Swing);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&coder, rows, 1);
    }
    jpeg_finish_compress(&coder);
    jpeg_destroy_compress(&coder);
    QByteArray jpeg(reinterpret_cast<const char *>(written), int(writtenBytes));
    std::free(written);
    // Each refinement: the scan header of component 1, coefficients 1 to
    // 63, from bit 1 to bit 0; no data, the next marker at once.
    const QByteArray refinement("\xff\xda\x00\x08\x01\x01\x00\x01\x3f\x10", 10);
    QByteArray scansAdded;
    scansAdded.reserve(refinement.size() * refinements);
    for (int n = 0; n < refinements; ++n)
        scansAdded += refinement;
    jpeg.insert(jpeg.size() - 2, scansAdded);
    return jpeg;
}

QString dataAddress(const QByteArray &bytes, const QByteArray &mimeType)
{
    return QStringLiteral("data:%1;base64,%2")
        .arg(QString::fromLatin1(mimeType), QString::fromLatin1(bytes.toBase64()));
}

QByteArray svgWithPictures(QSize size, const QStringList &references)
{
    const QByteArray width = QByteArray::number(size.width());
    const QByteArray height = QByteArray::number(size.height());
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                     width + "\" height=\"" + height + "\"><rect width=\"" + QByteArray::number(size.width() / 2) +
                     "\" height=\"" + QByteArray::number(size.height() / 2) + "\" fill=\"#ff0000\"/>";
    for (const QString &reference : references)
        svg += "<image x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" xlink:href=\"" +
               reference.toUtf8() + "\"/>";
    return svg + "</svg>\n";
}

QByteArray svgOfPath(int bytes)
{
    QByteArray path = "M0 0";
    // Lines from the top to the bottom and back, each crossing the others.
    for (int n = 0; path.size() < bytes; ++n)
        path += " L" + QByteArray::number((qint64(n) * 7919) % 1000) + " " + QByteArray::number(n % 2 ? 0 : 1000);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\"><path fill=\"#204080\" d=\"" +
           path + "\"/></svg>\n";
}

QByteArray svgOfShapes(int count)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">";
    for (int n = 0; n < count; ++n) {
        const QByteArray x = QByteArray::number((qint64(n) * 7919) % 980);
        const QByteArray y = QByteArray::number((qint64(n) * 104729) % 980);
        svg += "<path fill=\"#204080\" stroke=\"#000000\" d=\"M" + x + " " + y + " l20 5 l-12 15 z\"/>";
    }
    return svg + "</svg>\n";
}

QByteArray svgOfUses()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"100\" height=\"100\"><defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= 10; ++level) {
        svg += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int n = 0; n < 10; ++n)
            svg += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        svg += "</g>";
    }
    return svg + "</defs><use xlink:href=\"#l10\"/></svg>\n";
}

} // namespace DecoderBombs
} // namespace TestSupport
