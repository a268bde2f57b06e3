#pragma once

#include <QPainterPath>
#include <QRectF>

// Rounded rectangles as the board and the tool plug-ins paint their cards and
// buttons. The GetRadiusRectPath forms append one closed subpath to the path
// they are given (integer edges, right and bottom included); the
// getRoundRectPath forms build a new path.
namespace BoardGeometry {

// One radius per corner, in the order top-left, bottom-left, top-right,
// bottom-right. A negative radius counts as 0; a radius of 0 leaves its corner
// square.
void GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight, int left,
                       int top, int right, int bottom);

// One radius for every corner, starting on the left edge below the top-left
// corner; a radius below 1 gives the plain rectangle from the top-left corner.
void GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom);

// Corners joined by cubic curves. Four equal radii above 5 pull every straight
// edge in by an eighth of the radius; other radii leave the edges on the
// rectangle. The subpath is not closed explicitly.
QPainterPath getRoundRectPath(const QRectF &rect, double topLeft, double topRight, double bottomRight,
                              double bottomLeft);
QPainterPath getRoundRectPath0(const QRectF &rect, double radius);

} // namespace BoardGeometry
