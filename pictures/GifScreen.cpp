#include "GifScreen.h"

#include <QIODevice>
#include <QtEndian>

namespace GifScreen {

namespace {

constexpr int ScreenBytes = 7;     // width, height, flags, background, aspect
constexpr int DescriptorBytes = 9; // left, top, width, height, flags
constexpr quint8 HasColourTable = 0x80;

qint64 colourTableBytes(quint8 flags)
{
    return (flags & HasColourTable) ? 3 * (qint64(2) << (flags & 0x07)) : 0;
}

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
            char label = 0;
            if (!device.getChar(&label) || !skipSubBlocks(device))
                break;
        } else if (block == ',') {
            const QByteArray descriptor = device.read(DescriptorBytes);
            if (descriptor.size() < DescriptorBytes)
                break;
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

} // namespace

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
