/*
 * Walks the blocks of a GIF by their length fields, without decompressing a pixel. One walk
 * gathers how far the frames reach; the other copies the file while leaving out frame data past a
 * bound worked out from the frame's pixels. Both need a device that can seek, since they begin at
 * its current position and go back there at the end. Both stop at the first block they can't
 * follow and keep what they have by then.
 */
#include "GifScreen.h"

#include <QIODevice>
#include <QtEndian>

#include <limits>

namespace GifScreen {

namespace {

constexpr int ScreenBytes = 7;     // width, height, flags, background, aspect
constexpr int DescriptorBytes = 9; // left, top, width, height, flags
constexpr quint8 HasColourTable = 0x80;

qint64 colourTableBytes(quint8 flags)
{
    // The low three bits n stand for 2^(n+1) colours of three bytes: flags 0x80 give 6 bytes, 0x87
    // give 768.
    return (flags & HasColourTable) ? 3 * (qint64(2) << (flags & 0x07)) : 0;
}

// The caller makes sure that two bytes are there at `at`.
quint16 littleEndianAt(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Past a chain of sub-blocks, each led by its length, to the empty one.
bool skipSubBlocks(QIODevice &device)
{
    char length = 0;
    while (device.getChar(&length) && length != 0)
        if (!device.seek(device.pos() + quint8(length)))
            return false;
    return length == 0;
}

QSize walk(QIODevice &device)
{
    const QByteArray signature = device.read(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return QSize();
    const QByteArray screen = device.read(ScreenBytes);
    if (screen.size() < ScreenBytes)
        return QSize();
    QSize extent(littleEndianAt(screen, 0), littleEndianAt(screen, 2));
    if (!device.seek(device.pos() + colourTableBytes(quint8(screen.at(4)))))
        return extent;
    char block = 0;
    while (device.getChar(&block) && block != ';') {
        if (block == '!') {
            // An extension's label is followed by plain sub-blocks whatever its kind, so one skip
            // serves them all.
            char label = 0;
            if (!device.getChar(&label) || !skipSubBlocks(device))
                break;
        } else if (block == ',') {
            const QByteArray descriptor = device.read(DescriptorBytes);
            if (descriptor.size() < DescriptorBytes)
                break;
            // The sums are made in int, at most 131070, so they can't wrap as 16 bits would. A
            // frame 50 wide at left 80 widens a screen of 100 to 130.
            extent = extent.expandedTo(QSize(littleEndianAt(descriptor, 0) + littleEndianAt(descriptor, 4),
                                             littleEndianAt(descriptor, 2) + littleEndianAt(descriptor, 6)));
            // The local colour table, the code size, the data.
            if (!device.seek(device.pos() + colourTableBytes(quint8(descriptor.at(8))) + 1) || !skipSubBlocks(device))
                break;
        } else {
            break;
        }
    }
    return extent;
}

// The most data a frame of `pixels` holds: a code of 12 bits and a clear
// code for each pixel, and the end code.
qint64 mostDataOf(qint64 pixels)
{
    constexpr int Slack = 16;
    // Two codes of 12 bits make 3 bytes for a pixel: a frame of 10 by 10 may hold 316 bytes.
    return 3 * pixels + Slack;
}

// Copies the sub-blocks at the device's position into `out` up to `most`
// bytes of data, then ends the chain; true when data was left out.
bool copySubBlocks(QIODevice &device, QByteArray &out, qint64 most, bool &whole)
{
    qint64 kept = 0;
    bool cut = false;
    char length = 0;
    whole = false;
    while (device.getChar(&length) && length != 0) {
        const QByteArray block = device.read(quint8(length));
        if (block.size() != quint8(length))
            return cut;
        // A sub-block is kept or dropped whole: with a bound of 316 and 255 bytes kept, one of 100
        // is dropped. Reading goes on after it, so that the device ends at the next block of the
        // GIF.
        if (kept + block.size() > most) {
            cut = true;
            continue;
        }
        kept += block.size();
        out += length;
        out += block;
    }
    // Written even when the device ran out between sub-blocks, so the copied chain is closed;
    // `whole` is then false, as `length` still holds the last sub-block's.
    out += char(0);
    whole = length == 0;
    return cut;
}

} // namespace

QByteArray withDataBounded(QIODevice &device)
{
    if (device.isSequential())
        return QByteArray();
    const qint64 start = device.pos();
    QByteArray out = device.read(6 + ScreenBytes);
    bool cut = false;
    if ((out.startsWith("GIF87a") || out.startsWith("GIF89a")) && out.size() == 6 + ScreenBytes) {
        // Byte 10 is the flags: six of signature, then four of width and height.
        out += device.read(colourTableBytes(quint8(out.at(10))));
        char block = 0;
        bool whole = true;
        while (whole && device.getChar(&block)) {
            out += block;
            if (block == ';') {
                break;
            } else if (block == '!') {
                char label = 0;
                if (!device.getChar(&label))
                    break;
                out += label;
                // Extensions are copied without a bound; only frame data is cut.
                copySubBlocks(device, out, std::numeric_limits<qint64>::max(), whole);
            } else if (block == ',') {
                const QByteArray descriptor = device.read(DescriptorBytes);
                out += descriptor;
                if (descriptor.size() < DescriptorBytes)
                    break;
                out += device.read(colourTableBytes(quint8(descriptor.at(8))) + 1);
                const qint64 pixels = qint64(littleEndianAt(descriptor, 4)) * littleEndianAt(descriptor, 6);
                // The copy stands left of the `||` on purpose: the other way round, frames after
                // the first one cut would not be copied at all.
                cut = copySubBlocks(device, out, mostDataOf(pixels), whole) || cut;
            } else {
                break;
            }
        }
        out += device.readAll();
    }
    device.seek(start);
    return cut ? out : QByteArray();
}

QSize extentOf(QIODevice &device)
{
    if (device.isSequential())
        return QSize();
    const qint64 start = device.pos();
    const QSize extent = walk(device);
    device.seek(start);
    return extent;
}

} // namespace GifScreen
