/*
 * Translates an element's box into the form its item keeps: a rectangle, a list of points or a
 * path, picked by the item's source.
 */
#include "scene/ElementPlacement.h"

#include "canvas/BaseGraphicsItem.h"
#include "shapes/GeometryCustomItem.h"

namespace ElementPlacement {

QList<QPointF> lineEnds(QRectF const &box, PPTElement const &element)
{
    const bool flipH = element.shape.flipH;
    const bool flipV = element.shape.flipV;
    if (flipH && flipV)
        return {box.bottomRight(), box.topLeft()};
    // In a box from (0, 0) to (100, 50), flipH gives (100, 0) to (0, 50) and flipV the same
    // diagonal run the other way, so only the order of the ends tells them apart.
    if (flipH)
        return {box.topRight(), box.bottomLeft()};
    if (flipV)
        return {box.bottomLeft(), box.topRight()};
    return {box.topLeft(), box.bottomRight()};
}

void place(BaseGraphicsItem *item, PPTElement const &element, QRectF const &box)
{
    switch (item->source()) {
    case GS_Rect:
        item->setDataBound(box);
        break;
    case GS_Line:
        item->setDataList(lineEnds(box, element));
        break;
    case GS_Points:
        item->setDataList({box.topLeft(), box.topRight(), box.bottomRight()});
        break;
    case GS_Icon:
        if (auto *icon = dynamic_cast<GeometryCustomItem *>(item))
            icon->setPath(box);
        break;
    }
}

} // namespace ElementPlacement
