#pragma once

#include "PPTData/PPTElement.h"

#include <QList>
#include <QPointF>
#include <QRectF>

class BaseGraphicsItem;

// Where the item of a courseware element goes on the board, given the
// element's box already scaled into the scene.
namespace ElementPlacement {
using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

// The two ends of a line element inside its box, by its flips.
QList<QPointF> lineEnds(QRectF const &box, PPTElement const &element);
// Hands the box to the item the way the item keeps its geometry.
void place(BaseGraphicsItem *item, PPTElement const &element, QRectF const &box);
} // namespace ElementPlacement
