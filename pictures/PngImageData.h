#pragma once

#include <QByteArray>
#include <QPair>
#include <QSize>
#include <QString>
#include <QVector>

class QIODevice;

// What a PNG's chunks cost before libpng sees them. libpng inflates every
// byte of the image data (its IDAT chunks) to the end of its stream, also past
// the rows that its header declares, and it inflates every compressed text
// chunk (zTXt, iTXt) and the colour profile (iCCP) whole, each up to 8 MB and
// as many as the file holds: a file of a few KB can hold gigabytes of either.
// The image data is inflated here first, only counted, and a PNG whose data
// holds more than its rows is refused; its text chunks, which nothing of the
// program shows, are left out of what the decoder is given, and so is a
// profile that inflates past its limit or does not inflate, and every profile
// after the first, which libpng passes over.
namespace PngImageData {

struct Layout
{
    bool isPng = false;
    QString refusal;                        // why the PNG is refused; empty when it is not
    QSize size;                             // as its header declares it
    int bitDepth = 0;                       // bits of each channel
    QVector<QPair<qint64, qint64>> dropped; // chunks left out: offset from the start and length
    bool inflatesDropped = false;           // compressed text or a profile among them
};

// The PNG at the current position of `device`: not a PNG, or a device that
// cannot be walked without taking its bytes (sequential), gives `isPng`
// false; a broken one gives what was read before the break (the decoder then
// says so). The device is left where it was.
Layout read(QIODevice &device);

// The stream from the current position of `device` to its end, without the
// chunks that `layout` drops.
QByteArray withoutDropped(QIODevice &device, const Layout &layout);

// Why the PNG at the current position of `device` is refused; empty when it
// is not (or is no PNG). The device is left where it was.
QString refusalOf(QIODevice &device);

} // namespace PngImageData
