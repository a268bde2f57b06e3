#pragma once

#include <QPixmap>
#include <QRect>

class QGraphicsItem;
class QGraphicsScene;

// A picture of one board item with its children, taken in a scene that
// holds only that item, so nothing above or below it shows.
struct ItemSnapshot
{
    // The captured rectangle relative to the item's position: its bounds
    // rounded to whole pixels; with children, the smallest rectangle over
    // item and children, one pixel wider and taller; for a turned item, the
    // box around those bounds as the item stands turned.
    QRect bound;
    // bound's size, transparent outside the item.
    QPixmap pixmap;

    // The item leaves its scene for the off-screen one and comes back
    // (shown, if it was hidden).
    static ItemSnapshot take(QGraphicsItem *item, QGraphicsScene *offscreen);
    static QRect captureBound(QGraphicsItem const *item);

private:
    // The bounds in the item's own coordinates, before any turn.
    static QRect unturnedBound(QGraphicsItem const *item);
};
