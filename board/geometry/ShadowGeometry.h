#pragma once

#include <QPointF>
#include <QTransform>

// Where the shadows of an item or a glyph fall: the drop shadow's offset and
// the cast shadow's slant.
namespace BoardGeometry {

// Offset of a drop shadow: direction 0 throws it up, 90 right, 180 down, 270
// left.
QPointF dropShadowOffset(double direction, double distance);

// A skew between 90 and 270 degrees (both excluded) lays the cast shadow down
// below its picture, mirrored; any other skew stands it up behind it.
bool castShadowLies(double skew);

// Transform of a cast-shadow picture of the given height (top at 0): slanted
// horizontally about its bottom edge by tan(360 - skew) when it stands,
// slanted by tan(skew) and then mirrored about its bottom edge when it lies.
QTransform castShadowTransform(double skew, double height);

} // namespace BoardGeometry
