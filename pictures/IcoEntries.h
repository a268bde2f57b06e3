#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// An icon file (ICO, CUR) lists its pictures with sizes of at most 256, but
// each picture is a BMP or a whole PNG of any size, which Qt's icon decoder
// decodes as it finds it.
namespace IcoEntries {

struct Largest
{
    bool isIco = false;
    QString refusal;       // why the file is refused; empty when it is not
    QSize size;            // of its largest picture, by what the picture itself declares
    int bytesPerPixel = 4; // of that picture, decoded
};

// The icon file at the current position of `device` (not a sequential one);
// the device is left where it was.
Largest read(QIODevice &device);

} // namespace IcoEntries
