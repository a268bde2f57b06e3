#pragma once

#include <vector>

class QGraphicsItem;
class QGraphicsView;
class QRegion;

// The items a paint of a graphics view exposes. For a region of several
// rectangles the graphics view looks its items up by the region's outline
// as a path, and QPainterPath::intersects (Qt 5.15) skips the edge that
// closes every outline but the last: an item that only such an edge
// crosses, one reaching a pixel or two into the region from its side, is
// left out of the paint and the background covers its pixels there. Here
// each rectangle is looked up on its own, as the view looks up a region of
// one rectangle.
namespace ExposedItems {

// Whether the graphics view's own lookup may leave items of region out.
bool viewMayMiss(QRegion const &region);
// The items of view's scene that a paint of region exposes, bottom first.
std::vector<QGraphicsItem *> of(QGraphicsView const &view, QRegion const &region);

} // namespace ExposedItems
