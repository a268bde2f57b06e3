#pragma once

#include <QGraphicsItem>
#include <QRectF>

// Where an item paints in the scene: its own bounding rectangle and those of
// all its descendants. A compass is a small box by its hinge whose legs,
// child items, reach far below it.
namespace PaintedExtent {

inline QRectF inScene(QGraphicsItem const *item)
{
    if (item->childItems().isEmpty())
        return item->sceneBoundingRect();
    const QRectF own = item->boundingRect().normalized();
    const QRectF children = item->childrenBoundingRect();
    return item->mapRectToScene(children.isEmpty() ? own : own.isEmpty() ? children : own | children);
}

} // namespace PaintedExtent
