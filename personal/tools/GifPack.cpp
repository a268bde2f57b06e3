// Build tool: draws the personal centre's animated loading picture (three
// dots that light up in turn) and writes it as a looping GIF, since Qt reads
// GIF but cannot write it. Usage: selvik_gifpack <out.gif>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int width = 160;
constexpr int height = 76;
constexpr int frames = 8;
// Eight frames of 0.12 s make one round last 0.96 s.
constexpr int delayCentiseconds = 12;
constexpr int minCodeSize = 8;
const QColor dotColour(0x14, 0x86, 0xFA);

// One frame's coverage by the dots, 0 to 255 per pixel.
QImage drawFrame(int frame)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int dot = 0; dot < 3; ++dot) {
        // Each dot runs two frames behind its left neighbour; adding the frame count keeps the
        // argument of fmod positive. Frame 0, dot 1: (0 - 2 + 8) mod 8 = 6, phase 0.75.
        const double phase = std::fmod(frame - dot * 2.0 + frames, double(frames)) / frames;
        // The negative half of the cosine is cut off, so a dot rests at 0.3 and peaks at 1.0 at
        // phase 0, which dot 1 reaches in frame 2.
        const double light = 0.3 + 0.7 * std::max(0.0, std::cos(phase * 2 * M_PI));
        // Black will do, because indices() reads the alpha alone and the palette supplies the
        // colour.
        painter.setBrush(QColor(0, 0, 0, int(255 * light)));
        painter.drawEllipse(QPointF(40 + dot * 40, height / 2.0), 12, 12);
    }
    return image;
}

// Palette: 0 transparent, then the dot colour over white by growing coverage.
QByteArray palette()
{
    QByteArray table;
    for (int index = 0; index < 256; ++index) {
        // Index 1 is white and index 255 the full dot colour, matching the numbers indices() gives
        // out. A new palette order has to change both.
        const double cover = index == 0 ? 0.0 : double(index - 1) / 254.0;
        table.append(char(qRound(255 + (dotColour.red() - 255) * cover)));
        table.append(char(qRound(255 + (dotColour.green() - 255) * cover)));
        table.append(char(qRound(255 + (dotColour.blue() - 255) * cover)));
    }
    return table;
}

std::vector<quint8> indices(const QImage &frame)
{
    std::vector<quint8> pixels;
    pixels.reserve(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(frame.pixel(x, y));
            // Faint edges below 16 become transparent. The rest lands on 1 to 255 and fits a byte:
            // alpha 76 gives 1 + 75 = 76, alpha 255 gives 255.
            pixels.push_back(alpha < 16 ? 0 : quint8(1 + alpha * 254 / 255));
        }
    }
    return pixels;
}

// Variable-length LZW codes packed from the lowest bit, in sub-blocks.
class CodeWriter
{
public:
    void write(int code, int size)
    {
        // At most 7 bits are left from the call before and a code has at most 12, so 19 bits fit
        // the 32-bit buffer.
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray blocks()
    {
        // Pads the last bits with zeros to a whole byte but does not reset them, so call this
        // once, after the last write().
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        QByteArray out;
        // A sub-block starts with its length in one byte, hence 255 at most; 600 bytes become 255,
        // 255 and 90. A zero length ends the data.
        for (int at = 0; at < m_bytes.size(); at += 255) {
            const QByteArray block = m_bytes.mid(at, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

QByteArray compress(const std::vector<quint8> &pixels)
{
    const int clearCode = 1 << minCodeSize;
    // tree[code][value] is the code of that sequence extended by value. 0 means none, which is
    // unambiguous because new codes start at 258.
    std::vector<std::array<quint16, 256>> tree(4096);
    int codeSize = minCodeSize + 1;
    int maxCode = clearCode + 1;
    CodeWriter writer;
    writer.write(clearCode, codeSize);
    int current = -1;
    for (quint8 value : pixels) {
        if (current < 0) {
            current = value;
        } else if (tree[current][value]) {
            current = tree[current][value];
        } else {
            writer.write(current, codeSize);
            tree[current][value] = quint16(++maxCode);
            // Code 512 no longer fits 9 bits, so codes after it are written with 10.
            if (maxCode >= (1 << codeSize))
                ++codeSize;
            // GIF codes end at 12 bits, so the table starts over. The clear code still has the old
            // width, as the reader resets after reading it.
            if (maxCode == 4095) {
                writer.write(clearCode, codeSize);
                tree.assign(4096, {});
                codeSize = minCodeSize + 1;
                maxCode = clearCode + 1;
            }
            current = value;
        }
    }
    // Writes the sequence still open at the end; this needs at least one pixel, or current would
    // be -1.
    writer.write(current, codeSize);
    writer.write(clearCode, codeSize);
    // The clear code just before put the reader back to 9 bits, whatever width was in use.
    writer.write(clearCode + 1, minCodeSize + 1);
    return writer.blocks();
}

void append16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    QByteArray gif("GIF89a");
    append16(gif, width);
    append16(gif, height);
    gif.append(char(0xF7)); // global table of 256 colours
    gif.append('\0');       // background: the transparent index
    gif.append('\0');
    gif.append(palette());
    gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)); // loop for ever
    for (int frame = 0; frame < frames; ++frame) {
        gif.append(QByteArray("\x21\xF9\x04\x09", 4)); // restore background, transparency on
        append16(gif, delayCentiseconds);
        gif.append(QByteArray("\x00\x00", 2)); // transparent index 0, end
        gif.append('\x2C');
        append16(gif, 0);
        append16(gif, 0);
        append16(gif, width);
        append16(gif, height);
        gif.append('\0');
        gif.append(char(minCodeSize));
        gif.append(compress(indices(drawFrame(frame))));
    }
    gif.append('\x3B');

    QFile file(QString::fromLocal8Bit(argv[1]));
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size() ? 0 : 1;
}
