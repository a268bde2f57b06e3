#include "PngImageData.h"

#include "PictureLimits.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace PngImageData {

namespace {

const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);
constexpr int ChunkHeadBytes = 8; // length and type
constexpr int ChunkCrcBytes = 4;
constexpr int HeaderBytes = 13;
constexpr quint8 Adam7 = 1;
constexpr int PieceBytes = 64 * 1024;
// Inflated bytes past the rows that are let pass: a few milliseconds of work.
constexpr qint64 SurplusAllowed = 1024 * 1024;

// The bytes of the filtered rows that the header declares: a filter byte and
// the packed pixels of each row, of each of the seven passes when interlaced.
qint64 rowBytes(quint32 width, quint32 height, int bitsPerPixel, bool interlaced)
{
    const auto pass = [bitsPerPixel](quint32 w, quint32 h, quint32 x0, quint32 y0, quint32 dx, quint32 dy) -> qint64 {
        if (w <= x0 || h <= y0)
            return 0;
        const qint64 columns = (qint64(w) - x0 + dx - 1) / dx;
        const qint64 rows = (qint64(h) - y0 + dy - 1) / dy;
        return rows * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (!interlaced)
        return pass(width, height, 0, 0, 1, 1);
    return pass(width, height, 0, 0, 8, 8) + pass(width, height, 4, 0, 8, 8) + pass(width, height, 0, 4, 4, 8) +
           pass(width, height, 2, 0, 4, 4) + pass(width, height, 0, 2, 2, 4) + pass(width, height, 1, 0, 2, 2) +
           pass(width, height, 0, 1, 1, 2);
}

int channelsOf(quint8 colourType)
{
    switch (colourType) {
    case 0: // grey
    case 3: // palette
        return 1;
    case 4: // grey and alpha
        return 2;
    case 2: // RGB
        return 3;
    case 6: // RGBA
        return 4;
    default:
        return 0;
    }
}

// The image data's zlib stream, inflated only to count its bytes.
class InflatedCount
{
public:
    InflatedCount() { m_ready = inflateInit(&m_stream) == Z_OK; }
    ~InflatedCount()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    InflatedCount(const InflatedCount &) = delete;
    InflatedCount &operator=(const InflatedCount &) = delete;

    // Feeds the next compressed bytes; false once the stream ended, broke or
    // passed `limit` inflated bytes.
    bool add(const QByteArray &compressed, qint64 limit)
    {
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
        m_stream.avail_in = uInt(compressed.size());
        while (m_ready && !m_ended && m_stream.avail_in > 0) {
            m_stream.next_out = m_scratch;
            m_stream.avail_out = sizeof m_scratch;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            m_total += qint64(sizeof m_scratch - m_stream.avail_out);
            if (m_total > limit)
                return false;
            if (result == Z_STREAM_END)
                m_ended = true;
            else if (result != Z_OK)
                m_ready = false;
        }
        return m_ready && !m_ended;
    }
    qint64 total() const { return m_total; }

private:
    z_stream m_stream{};
    Bytef m_scratch[PieceBytes];
    qint64 m_total = 0;
    bool m_ready = false;
    bool m_ended = false;
};

QString walk(QIODevice &device)
{
    if (device.read(Signature.size()) != Signature)
        return QString();
    qint64 rows = -1;
    InflatedCount inflated;
    for (;;) {
        const QByteArray head = device.read(ChunkHeadBytes);
        if (head.size() < ChunkHeadBytes)
            return QString();
        qint64 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        if (type == "IHDR" && rows < 0 && length >= HeaderBytes) {
            const QByteArray header = device.read(HeaderBytes);
            if (header.size() < HeaderBytes)
                return QString();
            const quint32 width = qFromBigEndian<quint32>(header.constData());
            const quint32 height = qFromBigEndian<quint32>(header.constData() + 4);
            // A picture past the budget is refused for its size, uninflated.
            if (qint64(width) * height > PictureLimits::PixelBudget)
                return QString();
            const int bits = quint8(header.at(8)) * channelsOf(quint8(header.at(9)));
            rows = rowBytes(width, height, bits, quint8(header.at(12)) == Adam7);
            length -= HeaderBytes;
        } else if (type == "IDAT") {
            if (rows < 0)
                return QString();
            for (; length > 0; length -= PieceBytes) {
                const QByteArray piece = device.read(qMin<qint64>(length, PieceBytes));
                if (piece.isEmpty())
                    return QString();
                if (!inflated.add(piece, rows + SurplusAllowed)) {
                    if (inflated.total() > rows + SurplusAllowed)
                        return QStringLiteral("its image data inflates past the %1 bytes of its rows").arg(rows);
                    return QString();
                }
            }
            length = 0;
        } else if (type == "IEND") {
            return QString();
        }
        if (!device.seek(device.pos() + length + ChunkCrcBytes))
            return QString();
    }
}

} // namespace

QString refusalOf(QIODevice &device)
{
    if (device.isSequential() || device.peek(Signature.size()) != Signature)
        return QString();
    const qint64 start = device.pos();
    const QString refusal = walk(device);
    device.seek(start);
    return refusal;
}

} // namespace PngImageData
