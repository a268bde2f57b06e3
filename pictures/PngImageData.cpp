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

// A zlib stream, inflated only to count its bytes.
class InflatedCount
{
public:
    InflatedCount() { m_initialised = inflateInit(&m_stream) == Z_OK; }
    ~InflatedCount()
    {
        if (m_initialised)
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
        while (usable() && m_stream.avail_in > 0) {
            m_stream.next_out = m_scratch;
            m_stream.avail_out = sizeof m_scratch;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            m_total += qint64(sizeof m_scratch - m_stream.avail_out);
            if (m_total > limit)
                return false;
            if (result == Z_STREAM_END)
                m_ended = true;
            else if (result != Z_OK)
                m_broken = true;
        }
        return usable();
    }
    qint64 total() const { return m_total; }
    bool ended() const { return m_ended; }

private:
    bool usable() const { return m_initialised && !m_broken && !m_ended; }

    z_stream m_stream{};
    Bytef m_scratch[PieceBytes];
    qint64 m_total = 0;
    bool m_initialised = false;
    bool m_broken = false;
    bool m_ended = false;
};

bool isText(const QByteArray &type)
{
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// Whether the profile chunk's data (a name, a method byte, zlib data) inflates
// whole within its limit.
bool profileInflates(QIODevice &device, qint64 length)
{
    if (length > PictureLimits::PngProfileBytes)
        return false;
    const QByteArray data = device.read(length);
    const int nameEnd = data.indexOf('\0');
    if (data.size() < length || nameEnd < 0)
        return false;
    InflatedCount inflated;
    inflated.add(data.mid(nameEnd + 2), PictureLimits::PngProfileBytes);
    return inflated.ended() && inflated.total() <= PictureLimits::PngProfileBytes;
}

void walk(QIODevice &device, Layout &layout)
{
    const qint64 start = device.pos();
    if (device.read(Signature.size()) != Signature)
        return;
    layout.isPng = true;
    qint64 rows = -1;
    bool profileSeen = false;
    InflatedCount inflated;
    for (;;) {
        const qint64 chunkStart = device.pos();
        const QByteArray head = device.read(ChunkHeadBytes);
        if (head.size() < ChunkHeadBytes)
            return;
        const qint64 declared = qFromBigEndian<quint32>(head.constData());
        qint64 length = declared;
        const QByteArray type = head.mid(4);
        const auto drop = [&] {
            layout.dropped.append({chunkStart - start, ChunkHeadBytes + declared + ChunkCrcBytes});
        };
        if (type == "IHDR" && rows < 0 && length >= HeaderBytes) {
            const QByteArray header = device.read(HeaderBytes);
            if (header.size() < HeaderBytes)
                return;
            const quint32 width = qFromBigEndian<quint32>(header.constData());
            const quint32 height = qFromBigEndian<quint32>(header.constData() + 4);
            layout.size = QSize(int(qMin<quint32>(width, INT_MAX)), int(qMin<quint32>(height, INT_MAX)));
            layout.bitDepth = quint8(header.at(8));
            // Past twice the pixel budget a PNG costs more than any picture
            // may at any size: it is refused for its size, uninflated.
            if (quint64(width) * height > quint64(2 * PictureLimits::PixelBudget))
                return;
            const int bits = layout.bitDepth * channelsOf(quint8(header.at(9)));
            rows = rowBytes(width, height, bits, quint8(header.at(12)) == Adam7);
            length -= HeaderBytes;
        } else if (type == "IDAT") {
            // Rows past the decode budget cost more than any picture may: such
            // a PNG is refused for its size, uninflated.
            if (rows < 0 || rows > PictureLimits::DecodeBytes)
                return;
            // Past the end of its stream libpng reads the data without inflating it.
            for (; length > 0 && !inflated.ended(); length -= PieceBytes) {
                const QByteArray piece = device.read(qMin<qint64>(length, PieceBytes));
                if (piece.isEmpty())
                    return;
                if (!inflated.add(piece, rows + SurplusAllowed) && !inflated.ended()) {
                    if (inflated.total() > rows + SurplusAllowed)
                        layout.refusal =
                            QStringLiteral("its image data inflates past the %1 bytes of its rows").arg(rows);
                    return;
                }
            }
            length = qMax<qint64>(length, 0);
        } else if (isText(type)) {
            drop();
            layout.inflatesDropped = layout.inflatesDropped || type != "tEXt";
        } else if (type == "iCCP") {
            // libpng inflates the first profile only and passes over the
            // others: they are left out uninflated, so that the first stays
            // the one it reads.
            const qint64 before = device.pos();
            if (profileSeen) {
                drop();
            } else if (!profileInflates(device, length)) {
                drop();
                layout.inflatesDropped = true;
            }
            profileSeen = true;
            device.seek(before);
        } else if (type == "IEND") {
            return;
        }
        if (!device.seek(device.pos() + length + ChunkCrcBytes))
            return;
    }
}

} // namespace

Layout read(QIODevice &device)
{
    Layout layout;
    if (device.isSequential() || device.peek(Signature.size()) != Signature)
        return layout;
    const qint64 start = device.pos();
    walk(device, layout);
    device.seek(start);
    return layout;
}

QByteArray withoutDropped(QIODevice &device, const Layout &layout)
{
    const qint64 start = device.pos();
    QByteArray kept;
    qint64 at = 0;
    for (const auto &chunk : layout.dropped) {
        device.seek(start + at);
        kept += device.read(chunk.first - at);
        at = chunk.first + chunk.second;
    }
    device.seek(start + at);
    kept += device.readAll();
    device.seek(start);
    return kept;
}

QString refusalOf(QIODevice &device)
{
    return read(device).refusal;
}

} // namespace PngImageData
