/*
 * Inflates a gzip stream piece by piece into `out`, reading the device only when zlib has used up
 * its input. The device is left wherever the reading stopped.
 */
#include "GzipInflate.h"

#include <QIODevice>

#include <zlib.h>

namespace GzipInflate {

namespace {

constexpr int ChunkBytes = 64 * 1024;
// zlib's window bits for a gzip wrapper.
constexpr int GzipWindowBits = 16 + MAX_WBITS;

} // namespace

bool startsWithGzip(const QByteArray &firstBytes)
{
    return firstBytes.startsWith("\x1f\x8b");
}

Outcome inflate(QIODevice &device, qint64 limit, QByteArray &out)
{
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        return Outcome::Broken;
    QByteArray input;
    char output[ChunkBytes];
    int status = Z_OK;
    Outcome outcome = Outcome::Broken;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            // `input` has to live across rounds, as zlib keeps reading from its buffer through
            // next_in.
            input = device.read(ChunkBytes);
            if (input.isEmpty())
                break;
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef *>(output);
        stream.avail_out = ChunkBytes;
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const qint64 produced = ChunkBytes - stream.avail_out;
        // Asked before appending, so `out` never grows past `limit`: with 100000, a first chunk of
        // 65536 fits and a second full one is not added.
        if (out.size() + produced > limit) {
            outcome = Outcome::PastLimit;
            break;
        }
        out.append(output, int(produced));
    }
    if (status == Z_STREAM_END)
        outcome = Outcome::Whole;
    // Every way out of the loop comes through here, which frees zlib's state.
    inflateEnd(&stream);
    if (outcome != Outcome::Whole)
        out.clear();
    return outcome;
}

} // namespace GzipInflate
