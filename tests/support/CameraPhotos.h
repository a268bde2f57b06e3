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

// A progressive JPEG of `size` of a few KB whose DC scan holds no data,
// followed by `refinements` scans that refine the brightness's empty AC
// bands: each small, and each passing over every coefficient of every block
// of the brightness (some 0.1 s of the decoder's processor time at 8192 x
// 8192).
QByteArray refinedJpeg(QSize size, int refinements);

// The JPEG with an Exif block saying how the picture is turned (6: the
// pixels are stored turned a quarter to the left, as a phone held upright
// stores them).
QByteArray withOrientation(const QByteArray &jpeg, int orientation);

} // namespace CameraPhotos

} // namespace TestSupport
