#pragma once

#include <QSize>
#include <QString>

namespace TestSupport {

// A photo as a phone's camera writes it, with a real photo's grain: the
// four quarters in CameraPhotos::colourAt's colours, each pixel's brightness
// off by a little noise, coded by libjpeg at quality 92 (progressive or
// not) at about the bits a pixel a phone's photo takes (a 200-megapixel one:
// some 37 MB). Written row by row into `path` once and kept there; false
// when it cannot be written.
bool grainyPhoto(const QString &path, QSize size, bool progressive);

} // namespace TestSupport
