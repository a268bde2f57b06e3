#include "IcoEntries.h"

#include "PictureLimits.h"
#include "PngImageData.h"

#include <QIODevice>
#include <QSet>
#include <QVector>
#include <QtEndian>

namespace IcoEntries {

namespace {

constexpr int HeaderBytes = 6;
constexpr int EntryBytes = 16;
constexpr int BitmapHeaderBytes = 12; // size, width, height
// Real icons hold a few sizes each; every picture is walked.
constexpr int MaxEntries = 256;
constexpr int DeepBitsPerChannel = 16;
constexpr int MiB = 1024 * 1024;
// A PNG's signature, the length and type of its header chunk, its width,
// height and bit depth.
constexpr int PngHeadBytes = 8 + 8 + 9;

// What the PNG at the device's position declares it decodes to, read from
// its header without inflating anything; 0 when it is no PNG.
qint64 declaredPngBytes(QIODevice &device)
{
    const QByteArray head = device.peek(PngHeadBytes);
    if (head.size() < PngHeadBytes || !head.startsWith("\x89PNG") || head.mid(12, 4) != "IHDR")
        return 0;
    // Far past any budget, and far below where the product overflows.
    constexpr quint64 Countless = quint64(1) << 40;
    const quint64 pixels =
        quint64(qFromBigEndian<quint32>(head.constData() + 16)) * qFromBigEndian<quint32>(head.constData() + 20);
    return qint64(qMin(pixels, Countless)) * (quint8(head.at(24)) >= DeepBitsPerChannel ? 8 : 4);
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// One picture of the icon, at `offset` of the file; its size is the larger
// of what the directory and the picture declare.
void readEntry(QIODevice &device, qint64 start, const QByteArray &entry, Largest &largest)
{
    const qint64 offset = qFromLittleEndian<quint32>(entry.constData() + 12);
    QSize size(quint8(entry.at(0)) ? quint8(entry.at(0)) : 256, quint8(entry.at(1)) ? quint8(entry.at(1)) : 256);
    int bytesPerPixel = 4;
    if (!device.seek(start + offset))
        return;
    const PngImageData::Layout png = PngImageData::read(device);
    if (png.isPng) {
        // Qt's icon decoder hands the PNG to libpng as it is.
        if (!png.refusal.isEmpty() || png.inflatesDropped) {
            largest.refusal =
                QStringLiteral("a PNG it holds has %1")
                    .arg(png.refusal.isEmpty() ? QStringLiteral("compressed text or a profile past its limit")
                                               : png.refusal);
            return;
        }
        size = size.expandedTo(png.size);
        if (png.bitDepth >= DeepBitsPerChannel)
            bytesPerPixel = 8;
    } else {
        const QByteArray header = device.read(BitmapHeaderBytes);
        if (header.size() == BitmapHeaderBytes) {
            // The height counts the picture and its mask.
            const qint64 width = qAbs(qint64(qFromLittleEndian<qint32>(header.constData() + 4)));
            const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(header.constData() + 8))) / 2;
            size = size.expandedTo(QSize(int(qMin<qint64>(width, INT_MAX)), int(qMin<qint64>(height, INT_MAX))));
        }
    }
    if (pixelsOf(size) * bytesPerPixel > pixelsOf(largest.size) * largest.bytesPerPixel) {
        largest.size = size;
        largest.bytesPerPixel = bytesPerPixel;
    }
}

void walk(QIODevice &device, Largest &largest)
{
    const qint64 start = device.pos();
    const QByteArray header = device.read(HeaderBytes);
    if (header.size() < HeaderBytes)
        return;
    const quint16 reserved = qFromLittleEndian<quint16>(header.constData());
    const quint16 type = qFromLittleEndian<quint16>(header.constData() + 2);
    const int count = qFromLittleEndian<quint16>(header.constData() + 4);
    if (reserved != 0 || (type != 1 && type != 2) || count == 0)
        return;
    largest.isIco = true;
    if (count > MaxEntries) {
        largest.refusal = QStringLiteral("it lists %1 pictures, past %2").arg(count).arg(MaxEntries);
        return;
    }
    const QByteArray directory = device.read(qint64(count) * EntryBytes);
    const auto offsetOf = [&directory](int entry) {
        return qFromLittleEndian<quint32>(directory.constData() + entry * EntryBytes + 12);
    };
    // Pictures named twice are walked once.
    QVector<int> entries;
    QSet<quint32> named;
    for (int n = 0; n + 1 <= directory.size() / EntryBytes; ++n) {
        if (!named.contains(offsetOf(n))) {
            named.insert(offsetOf(n));
            entries.append(n);
        }
    }
    // Each PNG is inflated to be walked: several together stay within the
    // budget of one picture, read from their headers first (one alone is
    // bounded by its own walk).
    qint64 pngBytes = 0;
    int pngs = 0;
    for (const int n : qAsConst(entries)) {
        if (!device.seek(start + offsetOf(n)))
            continue;
        const qint64 declared = declaredPngBytes(device);
        pngBytes += declared;
        pngs += declared > 0 ? 1 : 0;
    }
    if (pngs > 1 && pngBytes > PictureLimits::DecodeBytes) {
        largest.refusal = QStringLiteral("its %1 PNG pictures together hold %2 MiB, past the budget of %3 MiB")
                              .arg(pngs)
                              .arg((pngBytes + MiB - 1) / MiB)
                              .arg(PictureLimits::DecodeBytes / MiB);
        return;
    }
    for (int i = 0; i < entries.size() && largest.refusal.isEmpty(); ++i)
        readEntry(device, start, directory.mid(entries.at(i) * EntryBytes, EntryBytes), largest);
}

} // namespace

Largest read(QIODevice &device)
{
    Largest largest;
    if (device.isSequential())
        return largest;
    const qint64 start = device.pos();
    walk(device, largest);
    device.seek(start);
    return largest;
}

} // namespace IcoEntries
