#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSize>

namespace TestSupport {

// JPEG files of the sizes cameras, phones and scanners make (108 and 200
// megapixels, panoramas, A3 scans), written block by block in a few tens of
// milliseconds: each 8 x 8 block of one colour, the four quarters of the
// picture in the colours below, as libjpeg reads them.
namespace CameraPhotos {

// The colour of the quarter of a picture that holds `at` (a fraction of its
// width and height).
QColor colourAt(QPointF at);

// A photo of `size` with colour in 4:2:0 as cameras store it, baseline (one
// scan) or progressive (the DC scan, then one scan per component), followed
// by `emptyScans` more scans of the brightness that hold nothing.
QByteArray jpeg(QSize size, bool progressive, int emptyScans = 0);

// The JPEG with an Exif block saying how the picture is turned (6: the
// pixels are stored turned a quarter to the left, as a phone held upright
// stores them).
QByteArray withOrientation(const QByteArray &jpeg, int orientation);

} // namespace CameraPhotos

} // namespace TestSupport
