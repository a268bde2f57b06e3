/*
 * Makes small AVI, MP3 and GIF files byte by byte, and tone and MP4 files by running sox and
 * GStreamer's command line tools. The AVI grows from the inside out: frames and index entries come
 * first, because the headers need the largest frame size, and chunk and list then wrap each part
 * with its length. Both GIF makers share gifPixels, which holds them to four colours. The file
 * writers answer false on failure, and so does a GStreamer probe when the tool cannot be run.
 */
#include "MediaFixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QVector>
#include <QtEndian>

namespace TestSupport {

namespace {

// Both RIFF and GIF store their numbers low byte first, whatever the byte order of the machine.
void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// The length field leaves out the eight header bytes and the padding. RIFF chunks start at even
// offsets, so an odd body gets one more byte: a body of 5 bytes is written with length 5 and takes
// 8 + 5 + 1 = 14 bytes.
QByteArray chunk(const char *fourcc, const QByteArray &body)
{
    QByteArray out(fourcc, 4);
    put32(out, quint32(body.size()));
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

// A list is a chunk whose body starts with its type, so the four type bytes count in its length.
QByteArray list(const char *type, const QByteArray &body)
{
    return chunk("LIST", QByteArray(type, 4) + body);
}

QImage colourBars(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const QList<QColor> bars = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    for (int i = 0; i < bars.size(); ++i) {
        // Both edges come from the same formula, so bars meet without gaps and the last one ends
        // at the full width even when seven does not divide it. At width 160 the edges are 0, 22,
        // 45, 68, 91, 114, 137 and 160.
        const int left = size.width() * i / bars.size();
        const int right = size.width() * (i + 1) / bars.size();
        painter.fillRect(left, 0, right - left, size.height(), bars.at(i));
    }
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// LZW codes of three bits with a clear code before every two pixels, so the
// table never grows past what three bits can name: one colour index (of
// four) a pixel.
QByteArray gifPixels(const QByteArray &indices)
{
    // With two-bit colours, codes 0 to 3 are the pixels themselves, 4 clears the table and 5 ends
    // the data. An index above 3 would be read as one of these control codes.
    constexpr int ClearCode = 4;
    constexpr int EndCode = 5;
    QByteArray packed;
    quint32 bits = 0;
    int bitCount = 0;
    // Codes are packed from the lowest bit up. At most 7 bits wait between calls, so bits never
    // holds more than 10. Indices 1, 1 become the codes 4, 1, 1, 5, that is 12 bits, packed as the
    // bytes 0x4C and 0x0A.
    auto emitCode = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            packed += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (int i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0)
            emitCode(ClearCode);
        emitCode(indices.at(i));
    }
    emitCode(EndCode);
    // The last code rarely ends on a byte boundary; the bits left over go out with zeros above
    // them.
    if (bitCount > 0)
        packed += char(bits & 0xFF);

    QByteArray blocks;
    blocks += char(2); // minimum code size
    // A sub-block gives its length in one byte, hence at most 255 bytes in each. The zero length
    // after the loop marks the end of the image data.
    for (int at = 0; at < packed.size(); at += 255) {
        const QByteArray part = packed.mid(at, 255);
        blocks += char(part.size());
        blocks += part;
    }
    blocks += char(0);
    return blocks;
}

} // namespace

void skipKernelDisplaySink()
{
    // A ranking already set in the environment is left as it is.
    if (!qEnvironmentVariableIsSet("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "kmssink:NONE");
}

bool writeMjpegAvi(const QString &path, const QSize &size, int framesPerSecond, int frameCount,
                   const FramePainter &painter)
{
    if (size.isEmpty() || framesPerSecond <= 0 || frameCount <= 0)
        return false;
    // Encoded once and reused for all frames; with a painter it stays empty and each frame is
    // encoded in the loop.
    const QByteArray still = painter ? QByteArray() : jpeg(colourBars(size));
    QByteArray movi;
    QByteArray index;
    quint32 largest = 0;
    for (int frame = 0; frame < frameCount; ++frame) {
        // Nothing scales the painter's picture, while the headers name the given size, so the
        // painter has to return pictures of that size.
        const QByteArray data = painter ? jpeg(painter(frame).convertToFormat(QImage::Format_RGB32)) : still;
        index += "00dc";
        put32(index, 0x10); // key frame
        // Offsets count from the "movi" type, so the first frame is at 4. The entry must be
        // written before its chunk is appended. After a first frame of 5001 bytes, whose chunk
        // takes 8 + 5001 + 1 = 5010, the second entry says 5014.
        put32(index, quint32(4 + movi.size()));
        put32(index, quint32(data.size()));
        movi += chunk("00dc", data);
        largest = qMax(largest, quint32(data.size()));
    }

    QByteArray avih;
    // Microseconds per frame, rounded down: 100000 at 10 frames per second, 33333 at 30. The exact
    // rate is in the stream header below.
    put32(avih, quint32(1000000 / framesPerSecond));
    put32(avih, largest * quint32(framesPerSecond));
    put32(avih, 0);
    put32(avih, 0x10); // has an index
    put32(avih, quint32(frameCount));
    put32(avih, 0);
    put32(avih, 1);
    put32(avih, largest);
    put32(avih, quint32(size.width()));
    put32(avih, quint32(size.height()));
    // Four reserved fields bring the main header to its fixed 56 bytes.
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    // The rate is the second number divided by the first, so a scale of 1 gives whole frames per
    // second.
    put32(strh, 1);
    put32(strh, quint32(framesPerSecond));
    put32(strh, 0);
    put32(strh, quint32(frameCount));
    put32(strh, largest);
    // All bits set stands for the default quality. The zero after it is the sample size, which
    // says that frames vary in length and each chunk holds one.
    put32(strh, 0xFFFFFFFF);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, quint16(size.width()));
    put16(strh, quint16(size.height()));

    QByteArray strf;
    // The length of this bitmap header itself: the fields up to the four closing zeros add up to
    // 40 bytes.
    put32(strf, 40);
    put32(strf, quint32(size.width()));
    put32(strf, quint32(size.height()));
    put16(strf, 1);
    put16(strf, 24);
    strf += "MJPG";
    put32(strf, quint32(size.width() * size.height() * 3));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    const QByteArray header =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    // The form type opens the RIFF body, followed by headers, frames and index in that order.
    QByteArray body("AVI ", 4);
    body += header + list("movi", movi) + chunk("idx1", index);
    return writeFile(path, chunk("RIFF", body));
}

bool writeTone(const QString &path, double seconds)
{
    // The call blocks until sox ends, and gives a negative status when sox cannot be started or
    // crashes, so a machine without it gets false.
    const int status = QProcess::execute(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "2", path, "synth",
                                                                 QString::number(seconds), "sine", "440"});
    return status == 0 && QFile::exists(path);
}

bool writeSilentMp3(const QString &path, double seconds)
{
    constexpr int SamplesPerFrame = 1152;
    constexpr int SampleRate = 44100;
    // 18432000 / 44100 is 417.96, cut to 417. The frame header leaves the padding bit clear, which
    // promises just this length; a frame of another length would put the next sync word where no
    // decoder looks for it.
    constexpr int FrameBytes = 144 * 128000 / SampleRate; // without padding
    constexpr int SideInfoEnd = 4 + 17;                   // header, mono side information
    // Sync, MPEG-1, Layer III without CRC; 128 kbit/s, 44.1 kHz; mono.
    QByteArray frame("\xFF\xFB\x90\xC0", 4);
    frame.append(FrameBytes - frame.size(), '\0');
    // One second is 38.28 frames, rounded to 38, which play for about 0.993 s. A length near zero
    // still gives one frame.
    const int frames = qMax(1, qRound(seconds * SampleRate / SamplesPerFrame));
    // A leading frame with a Xing tag tells players the frame count, so they
    // know the length before playing.
    QByteArray info = frame;
    char count[4];
    qToBigEndian(quint32(frames), count);
    // The tag sits where main data would begin, at byte 21. Its flags value of 1 says that only
    // the frame count follows. Twelve bytes replace twelve, so the frame keeps its length. The
    // count leaves out this leading frame.
    info.replace(SideInfoEnd, 12, QByteArray("Xing\0\0\0\x01", 8) + QByteArray(count, 4));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(info) != info.size())
        return false;
    for (int i = 0; i < frames; ++i) {
        if (file.write(frame) != frame.size())
            return false;
    }
    return true;
}

bool writeGif(const QString &path, const QSize &size, const QList<QColor> &frames, int delayCentiseconds)
{
    // The global table has four entries and gifPixels codes four colours, so a fifth frame could
    // not be drawn.
    if (size.isEmpty() || frames.isEmpty() || frames.size() > 4)
        return false;
    QByteArray out("GIF89a");
    put16(out, quint16(size.width()));
    put16(out, quint16(size.height()));
    out += char(0xF1); // global table of four colours
    out += char(0);
    out += char(0);
    for (int i = 0; i < 4; ++i) {
        // Entries beyond the given colours are filled with black, since the table must hold all
        // four.
        const QColor colour = frames.value(i, Qt::black);
        out += char(colour.red());
        out += char(colour.green());
        out += char(colour.blue());
    }
    out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int frame = 0; frame < frames.size(); ++frame) {
        // The flags byte 0x04 keeps each frame in place after its time and declares no transparent
        // colour.
        out += QByteArray("\x21\xF9\x04\x04", 4);
        put16(out, quint16(delayCentiseconds));
        out += QByteArray("\x00\x00", 2);
        out += char(0x2C);
        put16(out, 0);
        put16(out, 0);
        put16(out, quint16(size.width()));
        put16(out, quint16(size.height()));
        out += char(0);
        // A frame's number is also its colour's place in the table, so each frame fills the whole
        // screen with one index.
        out += gifPixels(QByteArray(size.width() * size.height(), char(frame)));
    }
    out += char(0x3B);
    return writeFile(path, out);
}

QByteArray animatedGifWithTransparency()
{
    const QSize screen(120, 80);
    QByteArray out("GIF89a");
    put16(out, quint16(screen.width()));
    put16(out, quint16(screen.height()));
    // A global table of four colours (white, red, blue, green), the
    // background white; played for ever.
    out += QByteArray("\xF1\x00\x00", 3);
    out += QByteArray("\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\x00\x80\x00", 12);
    out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    struct Frame
    {
        QRect place;
        int delayCentiseconds;
        int disposal;    // 1 kept, 2 the background again, 3 the frame before again
        int transparent; // the colour index not drawn, -1 none
        // Called with coordinates counted from the frame's own corner, not from the screen's.
        std::function<int(int x, int y)> index;
    };
    const QVector<Frame> frames{
        {QRect(QPoint(), screen), 20, 1, -1, [](int x, int) { return (x / 10) % 3; }},
        {QRect(20, 10, 40, 30), 50, 2, 3, [](int x, int y) { return (x + y) % 4 == 0 ? 1 : 3; }},
        {QRect(60, 40, 50, 30), 0, 3, 0, [](int x, int y) { return ((x / 5 + y / 5) % 2) ? 2 : 0; }},
        {QRect(5, 50, 30, 25), 7, 1, 3, [](int x, int y) { return x < y ? 3 : 1; }},
    };
    for (const Frame &frame : frames) {
        const bool hasTransparent = frame.transparent >= 0;
        out += QByteArray("\x21\xF9\x04", 3);
        // Disposal sits above the two lowest bits and the lowest one turns transparency on: the
        // second frame, disposal 2 with a transparent colour, gives 8 + 1 = 9.
        out += char((frame.disposal << 2) | (hasTransparent ? 1 : 0));
        put16(out, quint16(frame.delayCentiseconds));
        out += char(hasTransparent ? frame.transparent : 0);
        out += char(0);
        out += char(0x2C);
        put16(out, quint16(frame.place.x()));
        put16(out, quint16(frame.place.y()));
        put16(out, quint16(frame.place.width()));
        put16(out, quint16(frame.place.height()));
        out += char(0);
        QByteArray indices;
        // Row by row from the top, as pixels of a frame that is not interlaced are stored.
        for (int y = 0; y < frame.place.height(); ++y)
            for (int x = 0; x < frame.place.width(); ++x)
                indices += char(frame.index(x, y));
        out += gifPixels(indices);
    }
    return out + char(0x3B);
}

bool hasGstElement(const QString &element)
{
    return QProcess::execute(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("--exists"), element}) == 0;
}

QString firstGstElement(const QStringList &elements)
{
    // Each probe runs a process of its own; the search stops at the first hit, so the list's order
    // is the preference.
    for (const QString &element : elements) {
        if (hasGstElement(element))
            return element;
    }
    return QString();
}

bool gstLaunch(const QString &pipeline, const QString &path)
{
    QProcess process;
    // "mux." links the muxer's output to the file sink, so the pipeline must name an element
    // "mux".
    const QString line = pipeline + QStringLiteral(" mux. ! filesink location=") + path;
    process.start(QStringLiteral("gst-launch-1.0"), QStringList{QStringLiteral("-q")} + QProcess::splitCommand(line));
    // False after a minute without an end, or when the tool cannot be started.
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

QStringList h264Encoders()
{
    return {QStringLiteral("x264enc"), QStringLiteral("openh264enc"), QStringLiteral("avenc_h264")};
}

bool writeH264Mp4(const QString &path, const QSize &size, int framesPerSecond, int frameCount)
{
    const QString encoder = firstGstElement(h264Encoders());
    if (encoder.isEmpty())
        return false;
    // num-buffers ends the source after frameCount pictures; without an end the pipeline would run
    // on until gstLaunch gives up.
    return gstLaunch(QStringLiteral("videotestsrc pattern=ball num-buffers=%1 ! video/x-raw,width=%2,height=%3,"
                                    "framerate=%4/1 ! videoconvert ! %5 ! h264parse ! mp4mux name=mux")
                         .arg(frameCount)
                         .arg(size.width())
                         .arg(size.height())
                         .arg(framesPerSecond)
                         .arg(encoder),
                     path);
}

} // namespace TestSupport
