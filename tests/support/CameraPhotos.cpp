/*
 * Writes JPEG files directly as bytes, without building the picture in memory. Writer produces the
 * headers and the scans, Bits packs the codes of a scan, and the public functions join these parts
 * between the start and end markers. Since each block has a single colour, only its DC value
 * carries data and the AC values are coded as empty. The code words in the scans depend on the
 * Huffman tables from headers(), so the two must change together.
 */
#include "CameraPhotos.h"

#include <QPointF>
#include <QVector>
#include <QtEndian>

#include <cmath>

namespace TestSupport {
namespace CameraPhotos {

namespace {

constexpr int BlockSide = 8;
// The longest run one symbol can state: exponent 14 gives 16384 plus 14 extra bits, at most 16383
// more.
constexpr int LongestEndOfBands = 32767;

// The quarters' colours as Y, Cb and Cr, from these RGB ones.
const QColor Quarters[4] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(50, 70, 200), QColor(230, 230, 230)};

int clamped(double value)
{
    return qBound(0, int(std::lround(value)), 255);
}

void ycbcrOf(const QColor &colour, int out[3])
{
    const double r = colour.red(), g = colour.green(), b = colour.blue();
    // For the first quarter, (200, 40, 40), this is 59.8 + 23.48 + 4.56 = 87.84, stored as 88.
    out[0] = clamped(0.299 * r + 0.587 * g + 0.114 * b);
    out[1] = clamped(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
    out[2] = clamped(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
}

class Bits
{
public:
    void put(quint32 code, int length)
    {
        // The highest bit goes first, as JPEG reads its codes.
        for (int bit = length - 1; bit >= 0; --bit) {
            m_byte = quint8((m_byte << 1) | ((code >> bit) & 1));
            if (++m_filled == 8)
                flushByte();
        }
    }
    // The rest of the last byte filled with ones.
    QByteArray finished()
    {
        // Ends because flushByte sets m_filled back to 0; when the data already fills whole bytes,
        // nothing is added.
        while (m_filled != 0)
            put(1, 1);
        return m_bytes;
    }

private:
    void flushByte()
    {
        m_bytes.append(char(m_byte));
        // In scan data a byte 0xff would be read as the start of a marker, so a zero byte has to
        // follow it.
        if (m_byte == 0xff)
            m_bytes.append('\0');
        m_byte = 0;
        m_filled = 0;
    }

    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_filled = 0;
};

// Both tables give every symbol a code of four bits: the DC one for the
// sizes 0 to 11 of a difference, the AC one for the end of a block and the
// runs of empty blocks (0x00, 0x10, ... 0xe0).
void putDifference(Bits &bits, int difference)
{
    const int magnitude = std::abs(difference);
    int size = 0;
    // Finds the number of bits the magnitude needs. A difference of 5 has size 3 and is written as
    // 0011 101; -5 becomes -5 + 7 = 2, written as 0011 010. A difference of 0 is its size code
    // alone.
    while ((1 << size) <= magnitude)
        ++size;
    bits.put(quint32(size), 4);
    if (size > 0)
        bits.put(quint32(difference >= 0 ? difference : difference + (1 << size) - 1), size);
}

void putEmptyRun(Bits &bits, qint64 blocks)
{
    while (blocks > 0) {
        // Longer runs are split: 40000 blocks become 32767 and 7233.
        const int run = int(qMin<qint64>(blocks, LongestEndOfBands));
        int exponent = 0;
        // Finds the highest power of two within the run. A run of 5 has exponent 2 and the rest 1
        // in two bits, written as 0010 01.
        while ((2 << exponent) <= run)
            ++exponent;
        bits.put(quint32(exponent), 4);
        if (exponent > 0)
            bits.put(quint32(run - (1 << exponent)), exponent);
        blocks -= run;
    }
}

QByteArray segment(quint8 marker, const QByteArray &body)
{
    QByteArray head(4, '\0');
    head[0] = char(0xff);
    head[1] = char(marker);
    // The length counts its own two bytes but not the marker, so a body of 3 bytes gives 5. The
    // body must stay below 65534 bytes to fit.
    qToBigEndian(quint16(body.size() + 2), head.data() + 2);
    return head + body;
}

QByteArray bigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}

QByteArray huffmanTable(int tableClass, const QByteArray &symbols)
{
    QByteArray body(1, char(tableClass << 4));
    QByteArray counts(16, '\0');
    // Codes of equal length are given out in order from 0000, so a symbol's code is its place in
    // the list. At most 15 symbols fit, as JPEG keeps the code of all ones free.
    counts[3] = char(symbols.size()); // all four bits long
    return segment(0xc4, body + counts + symbols);
}

class Writer
{
public:
    // The size is rounded up to whole units of 16 x 16 pixels: a width of 1000 gives 1015 / 16 =
    // 63 units, the last one reaching past the picture's edge.
    explicit Writer(QSize size)
        : m_size(size)
        , m_unitsAcross((size.width() + 15) / 16)
        , m_unitsDown((size.height() + 15) / 16)
    {
        for (int quarter = 0; quarter < 4; ++quarter)
            ycbcrOf(Quarters[quarter], m_quarters[quarter]);
    }

    QByteArray headers(bool progressive) const
    {
        QByteArray frame = QByteArray(1, 8) + bigEndian16(m_size.height()) + bigEndian16(m_size.width());
        frame += QByteArray("\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00", 10);
        QByteArray dcSymbols, acSymbols;
        for (int n = 0; n < 12; ++n)
            dcSymbols.append(char(n));
        for (int n = 0; n < 15; ++n)
            acSymbols.append(char(n << 4));
        // The quantisation table is all ones, so the DC values in the scans are used unscaled.
        return QByteArray("\xff\xd8", 2) + segment(0xdb, QByteArray(1, '\0') + QByteArray(64, 1)) +
               segment(progressive ? 0xc2 : 0xc0, frame) + huffmanTable(0, dcSymbols) + huffmanTable(1, acSymbols);
    }

    // All components interleaved: the DC of every block, and for a baseline
    // scan the end of each block.
    QByteArray interleavedScan(bool withEnds) const
    {
        Bits bits;
        // JPEG stores each DC value as the difference from the one before in the same component,
        // so this has to carry over from unit to unit.
        int predicted[3] = {0, 0, 0};
        for (int unitY = 0; unitY < m_unitsDown; ++unitY) {
            for (int unitX = 0; unitX < m_unitsAcross; ++unitX) {
                for (int component = 0; component < 3; ++component) {
                    // A unit holds four brightness blocks but one block of each colour component,
                    // which covers all 16 x 16 pixels.
                    const int blocks = component == 0 ? 4 : 1;
                    for (int block = 0; block < blocks; ++block) {
                        const int x = unitX * 16 + (component == 0 ? (block % 2) * BlockSide : 0);
                        const int y = unitY * 16 + (component == 0 ? (block / 2) * BlockSide : 0);
                        // The DC value of a flat 8 x 8 block is eight times its level less 128: 88
                        // gives -320. Values run from -1024 to 1016, so a difference never needs
                        // more than 11 bits.
                        const int dc = (valueAt(x, y, component) - 128) * BlockSide;
                        putDifference(bits, dc - predicted[component]);
                        predicted[component] = dc;
                        if (withEnds)
                            bits.put(0, 4);
                    }
                }
            }
        }
        const QByteArray header("\x03\x01\x00\x02\x00\x03\x00", 7);
        return segment(0xda, header + (withEnds ? QByteArray("\x00\x3f\x00", 3) : QByteArray("\x00\x00\x00", 3))) +
               bits.finished();
    }

    // The AC bands of one component, all empty; `refined`: as a scan that
    // refines them by one bit more, which the decoder passes over every
    // coefficient of every block for.
    QByteArray emptyBandsScan(int component, bool refined = false) const
    {
        // A scan of one component counts that component's own blocks, without filling up units: a
        // width of 1000 has 125 brightness blocks, not the 126 of the interleaved scan, and 63
        // colour blocks.
        const int subsampling = component == 0 ? 1 : 2;
        const qint64 across = ((m_size.width() + subsampling - 1) / subsampling + BlockSide - 1) / BlockSide;
        const qint64 down = ((m_size.height() + subsampling - 1) / subsampling + BlockSide - 1) / BlockSide;
        Bits bits;
        putEmptyRun(bits, across * down);
        QByteArray header(1, 1);
        header += char(component + 1);
        header += QByteArray("\x00\x01\x3f", 3) + QByteArray(1, refined ? '\x10' : '\x00');
        return segment(0xda, header) + bits.finished();
    }

private:
    int valueAt(int x, int y, int component) const
    {
        // The right half adds 1 and the lower half 2, the same order as in colourAt. A block takes
        // the colour at its top left corner, so one that straddles the middle keeps the left or
        // upper colour.
        const int quarter = (x * 2 >= m_size.width() ? 1 : 0) + (y * 2 >= m_size.height() ? 2 : 0);
        return m_quarters[quarter][component];
    }

    QSize m_size;
    int m_unitsAcross;
    int m_unitsDown;
    int m_quarters[4][3];
};

} // namespace

QColor colourAt(QPointF at)
{
    return Quarters[(at.x() >= 0.5 ? 1 : 0) + (at.y() >= 0.5 ? 2 : 0)];
}

QByteArray jpeg(QSize size, bool progressive, int emptyScans)
{
    const Writer writer(size);
    QByteArray bytes = writer.headers(progressive);
    if (!progressive)
        return bytes + writer.interleavedScan(true) + QByteArray("\xff\xd9", 2);
    // In a progressive file the DC scan has to come before the AC scans.
    bytes += writer.interleavedScan(false);
    for (int component = 0; component < 3; ++component)
        bytes += writer.emptyBandsScan(component);
    // Built once and appended repeatedly, as the extra scans are identical.
    const QByteArray empty = writer.emptyBandsScan(0);
    for (int n = 0; n < emptyScans; ++n)
        bytes += empty;
    return bytes + QByteArray("\xff\xd9", 2);
}

QByteArray refinedJpeg(QSize size, int refinements)
{
    const Writer writer(size);
    // The DC scan without data: its blocks stay empty.
    QByteArray bytes = writer.headers(true) + segment(0xda, QByteArray("\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 10));
    for (int component = 0; component < 3; ++component)
        bytes += writer.emptyBandsScan(component);
    const QByteArray refinement = writer.emptyBandsScan(0, true);
    for (int n = 0; n < refinements; ++n)
        bytes += refinement;
    return bytes + QByteArray("\xff\xd9", 2);
}

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    // A big-endian TIFF header, one directory of one entry: the orientation,
    // one SHORT.
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    // The value takes the first two bytes of a four-byte field. The four zeros after it say that
    // no further directory follows.
    exif += bigEndian16(orientation) + QByteArray(2, '\0') + QByteArray(4, '\0');
    QByteArray turned = jpeg;
    // Position 2 is just behind the start marker, so the input must be a JPEG that begins with
    // those two bytes.
    turned.insert(2, segment(0xe1, exif));
    return turned;
}

} // namespace CameraPhotos
} // namespace TestSupport
