/*
 * Reads a JPEG's markers, without decoding its picture, to tell what decoding would cost: the
 * size, the number of scans, the blocks those scans go over and the memory for coefficients held
 * whole. ByteSource hands out bytes and finds markers, and Walk turns frame and scan headers into
 * the Layout. A scan is measured against the frame's components, so one that comes before a frame
 * ends the walk. A file that breaks off gives what was gathered up to there.
 */
#include "JpegMarkers.h"

#include <QByteArray>
#include <QIODevice>
#include <QVector>
#include <QtEndian>

#include <cstring>

namespace JpegMarkers {

namespace {

constexpr int PieceBytes = 64 * 1024;
constexpr int BlockSide = 8;
// An 8 by 8 block has 64 coefficients of two bytes each.
constexpr int CoefficientBytesPerBlock = 64 * 2;

struct Component
{
    int id = 0;
    int h = 1;
    int v = 1;
};

// Rounds up, for a value of 0 or more and a divisor above 0: 17 by 8 gives 3.
qint64 ceilDiv(qint64 value, qint64 by)
{
    return (value + by - 1) / by;
}

// The device's bytes one at a time, read in pieces.
class ByteSource
{
public:
    explicit ByteSource(QIODevice &device)
        : m_device(device)
    {
    }

    bool next(quint8 &byte)
    {
        if (m_at == m_piece.size() && !refill())
            return false;
        byte = quint8(m_piece.at(m_at++));
        return true;
    }

    // Gives fewer bytes than asked when the data ends, so callers check the size.
    QByteArray take(int count)
    {
        QByteArray bytes;
        quint8 byte = 0;
        while (bytes.size() < count && next(byte))
            bytes.append(char(byte));
        return bytes;
    }

    bool skip(qint64 count)
    {
        // The device already stands at the end of the piece, so only what the piece lacks is
        // sought: skipping 300 with 100 buffered moves the device on by 200.
        const qint64 buffered = m_piece.size() - m_at;
        if (count <= buffered) {
            m_at += int(count);
            return true;
        }
        m_piece.clear();
        m_at = 0;
        return m_device.seek(m_device.pos() + count - buffered);
    }

    // Past entropy-coded data to the next marker that is neither a restart
    // nor a stuffed zero; false at the end of the data.
    bool toMarker(quint8 &marker)
    {
        for (;;) {
            if (m_at == m_piece.size() && !refill())
                return false;
            const char *start = m_piece.constData() + m_at;
            const void *found = std::memchr(start, 0xff, size_t(m_piece.size() - m_at));
            if (!found) {
                // Marks the piece as used up, so the next round reads another.
                m_at = m_piece.size();
                continue;
            }
            m_at += int(static_cast<const char *>(found) - start) + 1;
            quint8 byte = 0xff;
            // A marker may be led by several 0xff. Going through next() also finds a marker whose
            // 0xff was the last byte of a piece.
            while (byte == 0xff)
                if (!next(byte))
                    return false;
            if (byte != 0 && (byte < 0xd0 || byte > 0xd7)) {
                marker = byte;
                return true;
            }
        }
    }

private:
    bool refill()
    {
        // Replaces the buffer, so no pointer into the old piece may be used after it.
        m_piece = m_device.read(PieceBytes);
        m_at = 0;
        return !m_piece.isEmpty();
    }

    QIODevice &m_device;
    QByteArray m_piece;
    int m_at = 0;
};

bool isFrame(quint8 marker)
{
    // SOF0..SOF15 but DHT (c4), JPG (c8) and DAC (cc).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Good for one run(): the counts and components add up in its fields and are not reset.
class Walk
{
public:
    explicit Walk(QIODevice &device)
        : m_bytes(device)
    {
    }

    Layout run()
    {
        quint8 first = 0;
        quint8 second = 0;
        if (!m_bytes.next(first) || !m_bytes.next(second) || first != 0xff || second != 0xd8)
            return m_layout;
        quint8 marker = 0;
        while (nextMarker(marker) && marker != 0xd9) {
            // These markers have no length field; reading one would take two bytes of what follows
            // for a length.
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
                continue;
            const QByteArray length = m_bytes.take(2);
            if (length.size() < 2)
                break;
            // The length field counts its own two bytes, so a value of 2 is an empty segment.
            int bytes = qFromBigEndian<quint16>(length.constData()) - 2;
            // libjpeg reads a frame or a scan header shorter than its length
            // field as broken, and any other segment as empty.
            if (bytes < 0 && (isFrame(marker) || marker == 0xda))
                break;
            bytes = qMax(bytes, 0);
            // Only the first frame is measured; a later one is skipped below like any other
            // segment.
            if (isFrame(marker) && m_components.isEmpty()) {
                // SOF2, SOF6, SOF10 and SOF14 are progressive.
                m_progressive = (marker & 0x03) == 0x02;
                if (!frame(m_bytes.take(bytes)))
                    break;
            } else if (marker == 0xda) {
                if (m_components.isEmpty() || !scan(m_bytes.take(bytes)))
                    break;
            } else if (!m_bytes.skip(bytes)) {
                break;
            }
        }
        // Coefficients are held for the whole picture when it takes more than one pass to
        // complete. This is known only after the last scan, hence the sum at the end; a sequential
        // picture in a single full scan adds nothing.
        if (m_layout.isJpeg && (m_progressive || m_firstScanComponents < m_components.size() || m_layout.scans > 1)) {
            for (const Component &component : qAsConst(m_components))
                m_layout.coefficientBytes += ceilDiv(blocksAcross(component), component.h) * component.h *
                                             ceilDiv(blocksDown(component), component.v) * component.v *
                                             CoefficientBytesPerBlock;
        }
        return m_layout;
    }

private:
    // As libjpeg reads on: past entropy-coded data, and past stray bytes
    // between segments, to the next marker.
    bool nextMarker(quint8 &marker) { return m_bytes.toMarker(marker); }

    bool frame(const QByteArray &header)
    {
        // Precision, height, width, the number of components, then three bytes each.
        if (header.size() < 6)
            return false;
        const int height = qFromBigEndian<quint16>(header.constData() + 1);
        const int width = qFromBigEndian<quint16>(header.constData() + 3);
        const int count = quint8(header.at(5));
        if (width == 0 || height == 0 || count == 0 || header.size() < 6 + 3 * count)
            return false;
        for (int n = 0; n < count; ++n) {
            const quint8 sampling = quint8(header.at(6 + 3 * n + 1));
            // The high four bits are the horizontal factor, the low four the vertical: 0x21 gives
            // 2 and 1. A factor of 0 is taken as 1, since run() divides by it.
            Component component{quint8(header.at(6 + 3 * n)), qMax(1, sampling >> 4), qMax(1, sampling & 0x0f)};
            m_maxH = qMax(m_maxH, component.h);
            m_maxV = qMax(m_maxV, component.v);
            m_components.append(component);
        }
        m_layout.size = QSize(width, height);
        // Set only here, so a file without a usable frame header is not reported as a JPEG.
        m_layout.isJpeg = true;
        return true;
    }

    bool scan(const QByteArray &header)
    {
        if (header.isEmpty())
            return false;
        const int count = quint8(header.at(0));
        if (count == 0 || header.size() < 1 + 2 * count)
            return false;
        // The count is of scans whose header could be read, including those naming unknown
        // components.
        if (++m_layout.scans == 1)
            m_firstScanComponents = count;
        // A scan of one component covers just that component's own blocks, without the filling up
        // to whole units that scans of several have.
        if (count == 1) {
            const Component *component = componentOf(quint8(header.at(1)));
            if (component)
                m_layout.blockPasses += blocksAcross(*component) * blocksDown(*component);
            return true;
        }
        // A unit spans 8 pixels times the largest factors. For 17 by 17 with factors 2x2, 1x1 and
        // 1x1 that is 2 by 2 units of 6 blocks, so 24 blocks.
        const qint64 units =
            ceilDiv(m_layout.size.width(), BlockSide * m_maxH) * ceilDiv(m_layout.size.height(), BlockSide * m_maxV);
        for (int n = 0; n < count; ++n) {
            const Component *component = componentOf(quint8(header.at(1 + 2 * n)));
            if (component)
                m_layout.blockPasses += units * component->h * component->v;
        }
        return true;
    }

    // The first component with the id, or null; the pointer holds only while m_components is
    // unchanged.
    const Component *componentOf(int id) const
    {
        for (const Component &component : m_components)
            if (component.id == id)
                return &component;
        return nullptr;
    }

    qint64 blocksAcross(const Component &component) const
    {
        // Samples are rounded up first, then blocks: 17 pixels at half the largest factor are 9
        // samples, so 2 blocks.
        return ceilDiv(ceilDiv(qint64(m_layout.size.width()) * component.h, m_maxH), BlockSide);
    }

    qint64 blocksDown(const Component &component) const
    {
        return ceilDiv(ceilDiv(qint64(m_layout.size.height()) * component.v, m_maxV), BlockSide);
    }

    ByteSource m_bytes;
    Layout m_layout;
    QVector<Component> m_components;
    // The largest factors of the frame's components; starting at 1 keeps the divisions by them
    // valid.
    int m_maxH = 1;
    int m_maxV = 1;
    bool m_progressive = false;
    int m_firstScanComponents = 0;
};

} // namespace

Layout read(QIODevice &device)
{
    // The walk skips by seeking and the position is restored afterwards, neither of which a
    // sequential device can do.
    if (device.isSequential())
        return Layout();
    const qint64 start = device.pos();
    const Layout layout = Walk(device).run();
    device.seek(start);
    return layout;
}

} // namespace JpegMarkers
