/*
 * Builds small gzip data that inflates to a long run of zeros, wraps it as an HTTP reply, and
 * reads the process's memory figures. gzipOfZeros() puts a gzip member together by hand from one
 * deflate block repeated, and transferCodingBomb() packs that once more and frames it for the
 * wire. The memory figures come from /proc/self; the peak covers only the work of interest when
 * resetPeakMemory() is called before it.
 */
#include "CodingBomb.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace TestSupport {

namespace {

constexpr qint64 Mebibyte = 1 << 20;

// Deflates `input` into `output` with `flush`; raw deflate (windowBits -15) or gzip (31).
QByteArray deflateWith(z_stream &stream, const QByteArray &input, int flush)
{
    QByteArray output;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    char buffer[1 << 16];
    // A buffer filled to the last byte means zlib may hold more output, so the call is repeated
    // with the same flush until it leaves room.
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        output.append(buffer, int(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    return output;
}

QByteArray gzip(const QByteArray &data)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    const QByteArray packed = deflateWith(stream, data, Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray readStatus(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

qint64 statusKilobytes(const QByteArray &field)
{
    // For "VmRSS:   1234 kB" the trimmed value splits into "1234" and "kB", giving 1263616 bytes.
    // A missing field gives an empty value, which fails to convert.
    bool ok = false;
    const qint64 kilobytes = readStatus(field).split(' ').value(0).toLongLong(&ok);
    return ok ? kilobytes * 1024 : -1;
}

} // namespace

QByteArray gzipOfZeros(qint64 bytes)
{
    const qint64 mebibytes = bytes / Mebibyte;
    const QByteArray zeros(int(Mebibyte), '\0');
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // A full flush leaves nothing for the next block to refer back to, so
    // each copy of these bytes inflates to the same MiB.
    const QByteArray block = deflateWith(stream, zeros, Z_FULL_FLUSH);
    const QByteArray last = deflateWith(stream, QByteArray(), Z_FINISH);
    deflateEnd(&stream);

    const uLong oneCrc = crc32(0, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    // The check sum of the whole is combined from that of one MiB, so the full run of zeros is
    // never held or read.
    uLong crc = crc32(0, nullptr, 0);
    for (qint64 i = 0; i < mebibytes; ++i)
        crc = crc32_combine(crc, oneCrc, Mebibyte);
    // A gzip member is its ten header bytes, the deflate data, then the CRC-32 and the length
    // modulo 2^32, both little-endian.
    return QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10) + block.repeated(int(mebibytes)) + last +
           littleEndian32(quint32(crc)) + littleEndian32(quint32(quint64(bytes) & 0xffffffffu));
}

FakeResponse transferCodingBomb(qint64 bytes)
{
    const QByteArray wire = gzip(gzipOfZeros(bytes));
    FakeResponse response;
    response.rawHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, gzip, chunked\r\nConnection: close\r\n\r\n";
    // The whole body is one chunk: its size in hexadecimal, the data, then the chunk of size 0
    // that ends it.
    response.body = QByteArray::number(wire.size(), 16) + "\r\n" + wire + "\r\n0\r\n\r\n";
    return response;
}

qint64 residentMemoryBytes()
{
    return statusKilobytes("VmRSS");
}

qint64 peakMemoryBytes()
{
    return statusKilobytes("VmHWM");
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace TestSupport
