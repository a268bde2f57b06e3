/*
 * Hands decoded pictures over through a file: a marked little-endian header, then pixels at
 * aligned offsets. The write() functions lay it out; mapped() and mappedAnimation() hold the
 * header against the limits and the exact file length, then map the file and build QImages
 * directly on its pixels. The mapping lives as long as those images, whose clean-up function gives
 * it back. Writer and reader compute the offsets separately, so a change of layout has to be made
 * in both.
 */
#include "DecoderAnswer.h"

#include "PictureLimits.h"

#include <QColorSpace>
#include <QDataStream>
#include <QIODevice>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DecoderAnswer {

namespace {

const QByteArray Magic("TAVLOPIC");
// The 8 bytes of the magic and the six 32-bit numbers of Header.
constexpr int FixedHeaderBytes = 32;
constexpr qint64 PixelAlignment = 64;
// No picture the reader hands back holds more than 8 bytes a pixel.
constexpr qint64 MostBytesPerPixel = 8;
constexpr int MostColours = 256;

// Rounds up to the next multiple of 64: 33 becomes 64, while 64 stays.
qint64 aligned(qint64 offset)
{
    return (offset + PixelAlignment - 1) / PixelAlignment * PixelAlignment;
}

// The numbers after the magic, in file order. Colours and profile follow them, then padding up to
// the pixels.
struct Header
{
    qint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 bytesPerLine = 0;
    qint32 colourCount = 0;
    qint32 profileBytes = 0;

    // With 256 colours and no profile: 32 + 1024 = 1056, aligned to 1088. Calculated in 64 bits,
    // so the 32-bit fields cannot overflow it.
    qint64 pixelOffset() const { return aligned(FixedHeaderBytes + qint64(colourCount) * 4 + profileBytes); }
    qint64 fileBytes() const { return pixelOffset() + qint64(bytesPerLine) * height; }
};

// The bytes of one row of `width` pixels of `format`, as QImage lays them.
qint64 rowBytes(QImage::Format format, int width)
{
    // QImage pads rows to 32 bits: 10 pixels of 24 bits are 240 bits, rounded up to 8 words or 32
    // bytes.
    const qint64 bits = qint64(width) * QImage::toPixelFormat(format).bitsPerPixel();
    return ((bits + 31) / 32) * 4;
}

// Rows of a picture of a format QImage knows, of at most `mostPixels`, laid
// as QImage lays them.
bool takesRows(qint32 format, qint32 width, qint32 height, qint32 bytesPerLine, qint64 mostPixels)
{
    // The format's range comes first, because rowBytes() may be asked about known formats only.
    // Demanding the exact row length keeps QImage's own access within the rows that the file
    // length was calculated from.
    return format > QImage::Format_Invalid && format < QImage::NImageFormats && width > 0 && height > 0 &&
           qint64(width) * height <= mostPixels && bytesPerLine == rowBytes(QImage::Format(format), width);
}

bool takes(const Header &header)
{
    if (!takesRows(header.format, header.width, header.height, header.bytesPerLine, PictureLimits::PixelBudget) ||
        qint64(header.bytesPerLine) * header.height > PictureLimits::PixelBudget * MostBytesPerPixel)
        return false;
    return header.colourCount >= 0 && header.colourCount <= MostColours && header.profileBytes >= 0 &&
           header.profileBytes <= PictureLimits::PngProfileBytes;
}

// QImage calls this once, when the last copy sharing the pixels goes; `info` is the pair that
// mapped() allocated.
void unmap(void *info)
{
    const auto *mapping = static_cast<QPair<void *, size_t> *>(info);
    munmap(mapping->first, mapping->second);
    delete mapping;
}

// `size` bytes of `data` at `at` of the file `fd`, in as few writes as the
// kernel takes.
bool writeAll(int fd, const char *data, qint64 size, qint64 at)
{
    while (size > 0) {
        // The kernel may take less than asked, so the loop goes on with the rest. A result of 0
        // counts as failure too, or the loop could go round for ever. pwrite leaves the
        // descriptor's own position alone.
        const ssize_t part = pwrite(fd, data, size_t(size), off_t(at));
        if (part <= 0)
            return false;
        data += part;
        size -= part;
        at += part;
    }
    return true;
}

// The file's bytes when it holds at least `least`; empty otherwise.
qint64 fileBytesOf(int fd, qint64 least)
{
    // 0 can stand for failure because the callers ask for at least a header.
    struct stat file = {};
    return fstat(fd, &file) == 0 && file.st_size >= least ? qint64(file.st_size) : 0;
}

const QByteArray AnimationMagic("TAVLOANI");
constexpr int AnimationHeaderBytes = 24; // the magic, the frames, the loops, the size shown
constexpr int FrameEntryBytes = 20;      // format, width, height, bytes of a row, delay

struct FrameEntry
{
    qint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 bytesPerLine = 0;
    qint32 delayMs = 0;
};

bool isAnimationFormat(qint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// One mapping of a whole animation, given back when its last frame goes.
struct SharedMapping
{
    void *base = nullptr;
    size_t length = 0;
    // One count for each frame, plus one held by mappedAnimation() while it builds them. Atomic,
    // since frames may be let go on different threads.
    QAtomicInt frames = 0;
};

void letGoOfFrame(void *info)
{
    auto *mapping = static_cast<SharedMapping *>(info);
    // deref() returns false when the count reaches 0. With two frames left, the first call brings
    // it to 1 and keeps the mapping; the second gives it back.
    if (!mapping->frames.deref()) {
        munmap(mapping->base, mapping->length);
        delete mapping;
    }
}

} // namespace

// The file must not already be longer than what is written here, because mapped() demands the
// exact length. A null image is written as a header with format 0, which mapped() refuses.
bool write(const QImage &image, int fd)
{
    Header header;
    header.format = image.format();
    header.width = image.width();
    header.height = image.height();
    header.bytesPerLine = image.bytesPerLine();
    const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    const QVector<QRgb> colours = image.colorTable();
    header.colourCount = colours.size();
    header.profileBytes = profile.size();

    QByteArray start;
    QDataStream stream(&start, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    // Raw, without the length that QDataStream puts before a QByteArray; mapped() finds everything
    // by fixed offsets.
    stream.writeRawData(Magic.constData(), Magic.size());
    stream << header.format << header.width << header.height << header.bytesPerLine << header.colourCount
           << header.profileBytes;
    for (const QRgb colour : colours)
        stream << quint32(colour);
    stream.writeRawData(profile.constData(), profile.size());
    // Zeros fill the gap up to the pixels.
    start.append(QByteArray(int(header.pixelOffset() - start.size()), '\0'));
    return writeAll(fd, start.constData(), start.size(), 0) &&
           writeAll(fd, reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes(), header.pixelOffset());
}

QImage mapped(int fd, QString &problem)
{
    // Set before the checks, so that every early return leaves a reason; cleared once the image
    // stands.
    problem = QStringLiteral("the picture decoder handed back no picture the program takes");
    const qint64 fileBytes = fileBytesOf(fd, FixedHeaderBytes);
    if (fileBytes == 0)
        return QImage();
    char fixed[FixedHeaderBytes];
    if (pread(fd, fixed, FixedHeaderBytes, 0) != FixedHeaderBytes ||
        QByteArray::fromRawData(fixed, Magic.size()) != Magic)
        return QImage();
    Header header;
    QDataStream in(QByteArray(fixed + Magic.size(), FixedHeaderBytes - Magic.size()));
    in.setByteOrder(QDataStream::LittleEndian);
    in >> header.format >> header.width >> header.height >> header.bytesPerLine >> header.colourCount >>
        header.profileBytes;
    // The exact length proves that colours, profile and pixels all lie within the mapping, so
    // nothing below checks bounds again.
    if (in.status() != QDataStream::Ok || !takes(header) || fileBytes != header.fileBytes())
        return QImage();

    const size_t length = size_t(fileBytes);
    // QImage may write into a buffer it was given as writable. A private mapping allows that and
    // keeps the changes in this process, out of the file.
    void *base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (base == MAP_FAILED)
        return QImage();
    const auto *bytes = static_cast<const uchar *>(base);
    QVector<QRgb> colours(header.colourCount);
    for (int i = 0; i < header.colourCount; ++i) {
        const uchar *at = bytes + FixedHeaderBytes + 4 * i;
        // Put together byte by byte, so the result does not depend on the machine's byte order.
        // The top byte is widened first, as shifting it by 24 could reach an int's sign bit.
        colours[i] = QRgb(at[0] | at[1] << 8 | at[2] << 16 | quint32(at[3]) << 24);
    }
    // A copy of its own, independent of the mapping.
    const QByteArray profile(reinterpret_cast<const char *>(bytes) + FixedHeaderBytes + 4 * header.colourCount,
                             header.profileBytes);
    auto *mapping = new QPair<void *, size_t>(base, length);
    QImage image(static_cast<uchar *>(base) + header.pixelOffset(), header.width, header.height, header.bytesPerLine,
                 QImage::Format(header.format), unmap, mapping);
    // A QImage that could not be made does not call its clean-up function, so the mapping is given
    // back here.
    if (image.isNull()) {
        unmap(mapping);
        return QImage();
    }
    if (!colours.isEmpty())
        image.setColorTable(colours);
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    problem.clear();
    return image;
}

// Frames are written as they are, but mappedAnimation() takes just three 32-bit formats, which
// asKept() in AnimationDecoding.cpp provides.
bool write(const Animation &animation, int fd)
{
    QByteArray start;
    QDataStream stream(&start, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData(AnimationMagic.constData(), AnimationMagic.size());
    // An unset QSize is -1 x -1 and is stored as 0 x 0, which the reader leaves unset again.
    stream << qint32(animation.frames.size()) << qint32(animation.loops) << qint32(qMax(0, animation.shownSize.width()))
           << qint32(qMax(0, animation.shownSize.height()));
    for (const Animation::Frame &frame : animation.frames)
        stream << qint32(frame.image.format()) << qint32(frame.image.width()) << qint32(frame.image.height())
               << qint32(frame.image.bytesPerLine()) << qint32(frame.delayMs);
    if (!writeAll(fd, start.constData(), start.size(), 0))
        return false;
    // Three frames: 24 + 3 * 20 = 84 bytes of header, so the first pixels start at 128.
    qint64 at = aligned(start.size());
    for (const Animation::Frame &frame : animation.frames) {
        if (!writeAll(fd, reinterpret_cast<const char *>(frame.image.constBits()), frame.image.sizeInBytes(), at))
            return false;
        // A 10 x 10 frame at 128 takes 400 bytes and ends at 528; the next starts at 576. The end
        // after the last frame is aligned too, and ftruncate() sets the file to that length.
        at = aligned(at + frame.image.sizeInBytes());
    }
    // The last frame's pixels end the file.
    return ftruncate(fd, off_t(at)) == 0;
}

Animation mappedAnimation(int fd, QString &problem)
{
    problem = QStringLiteral("the picture decoder handed back no animation the program takes");
    const qint64 fileBytes = fileBytesOf(fd, AnimationHeaderBytes);
    if (fileBytes == 0)
        return Animation();
    QByteArray start(AnimationHeaderBytes, Qt::Uninitialized);
    if (pread(fd, start.data(), AnimationHeaderBytes, 0) != AnimationHeaderBytes || !start.startsWith(AnimationMagic))
        return Animation();
    QDataStream header(start.mid(AnimationMagic.size()));
    header.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    qint32 loops = 0;
    qint32 shownWidth = 0;
    qint32 shownHeight = 0;
    header >> count >> loops >> shownWidth >> shownHeight;
    const QSize shownSize(shownWidth, shownHeight);
    // The count is checked before it sizes the table below. The loops pass unchecked, as Qt uses
    // -1 as a valid number there.
    if (count <= 0 || count > PictureLimits::AnimationFrames || shownWidth < 0 || shownHeight < 0 ||
        qint64(shownWidth) * shownHeight > PictureLimits::PixelBudget)
        return Animation();
    QByteArray table(count * FrameEntryBytes, Qt::Uninitialized);
    if (pread(fd, table.data(), size_t(table.size()), AnimationHeaderBytes) != table.size())
        return Animation();
    QDataStream entries(table);
    entries.setByteOrder(QDataStream::LittleEndian);
    QVector<FrameEntry> frames(count);
    qint64 pixels = 0;
    // Follows the same steps as `at` in write(), so that after the last frame it equals the file's
    // length.
    qint64 end = aligned(AnimationHeaderBytes + table.size());
    for (FrameEntry &frame : frames) {
        entries >> frame.format >> frame.width >> frame.height >> frame.bytesPerLine >> frame.delayMs;
        // Here each frame is held against the whole budget; their sum is checked after the loop,
        // in 64 bits.
        if (!isAnimationFormat(frame.format) || frame.delayMs < 0 ||
            !takesRows(frame.format, frame.width, frame.height, frame.bytesPerLine, PictureLimits::AnimationPixels))
            return Animation();
        pixels += qint64(frame.width) * frame.height;
        end = aligned(end + qint64(frame.bytesPerLine) * frame.height);
    }
    // Once this passes, every frame's rows lie within the file.
    if (entries.status() != QDataStream::Ok || pixels > PictureLimits::AnimationPixels || fileBytes != end)
        return Animation();

    auto *mapping = new SharedMapping;
    mapping->length = size_t(fileBytes);
    // One mapping serves all frames; private and writable for the same reason as in mapped().
    mapping->base = mmap(nullptr, mapping->length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (mapping->base == MAP_FAILED) {
        delete mapping;
        return Animation();
    }
    // Held while the frames are made, so that none lets go of the mapping.
    mapping->frames.ref();
    Animation animation;
    animation.loops = loops;
    if (!shownSize.isEmpty())
        animation.shownSize = shownSize;
    qint64 at = aligned(AnimationHeaderBytes + table.size());
    for (const FrameEntry &frame : qAsConst(frames)) {
        // Counted before the image exists, because its clean-up function takes this count away
        // again.
        mapping->frames.ref();
        const QImage image(static_cast<uchar *>(mapping->base) + at, frame.width, frame.height, frame.bytesPerLine,
                           QImage::Format(frame.format), letGoOfFrame, mapping);
        // No clean-up function runs for a null image, so its count is taken back by hand. Clearing
        // the list lets go of the frames made before, and the result is no animation rather than
        // part of one.
        if (image.isNull()) {
            mapping->frames.deref();
            animation.frames.clear();
            break;
        }
        animation.frames.append({image, frame.delayMs});
        at = aligned(at + qint64(frame.bytesPerLine) * frame.height);
    }
    // Gives up the count held while building. After a failure it is the last one and unmaps the
    // file; otherwise the frames keep the mapping alive.
    letGoOfFrame(mapping);
    if (!animation.frames.isEmpty())
        problem.clear();
    return animation;
}

} // namespace DecoderAnswer
