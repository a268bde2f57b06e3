#pragma once

#include <QPointF>
#include <QTransform>

// Geometry of the shadows of one glyph picture.
namespace TextShadowGeometry {

// A skew of 91 to 269 degrees lays the cast shadow down below the glyph,
// mirrored; any other skew stands it up behind the glyph.
bool isLying(double skew);
// Height of the cast shadow as a fraction of the glyph picture's height.
double heightFraction(double skew);
// Transform of a cast-shadow picture of height sh: the lying kind is mirrored
// about its bottom edge and slanted by the skew, the upright kind slanted by
// (360 - skew); both keep their bottom edge (before mirroring) in place.
QTransform castTransform(double skew, double sh);
// Offset of the drop shadow: direction 0 throws it up, 90 right, 180 down,
// 270 left.
QPointF dropOffset(double direction, double distance);

} // namespace TextShadowGeometry
