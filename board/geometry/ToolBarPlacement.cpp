#include "geometry/ToolBarPlacement.h"

#include <QtGlobal>

namespace ToolBarPlacement {

namespace {

bool fitsVertically(const QRectF &rect, const QRectF &room)
{
    return rect.top() >= room.top() && rect.bottom() <= room.bottom();
}

// The rectangle moved the least to lie in the room; one larger than the room
// keeps its top-left corner in it.
QRectF inside(QRectF rect, const QRectF &room)
{
    rect.moveLeft(qMax(room.left(), qMin(rect.left(), room.right() - rect.width())));
    rect.moveTop(qMax(room.top(), qMin(rect.top(), room.bottom() - rect.height())));
    return rect;
}

} // namespace

QRectF barRect(const QRectF &frame, double top, const QSizeF &bar, double gap, const QRectF &room)
{
    QRectF rect(QPointF(frame.center().x() - bar.width() / 2, frame.bottom() + gap), bar);
    if (room.isNull())
        return rect;
    if (!fitsVertically(rect, room))
        rect.moveBottom(qMin(top, frame.top()) - gap);
    return inside(rect, room);
}

QRectF panelRect(const QRectF &bar, double left, const QSizeF &panel, double drop, const QRectF &room)
{
    QRectF rect(QPointF(bar.left() + left, bar.top() + drop), panel);
    if (room.isNull())
        return rect;
    if (!fitsVertically(rect, room)) {
        QRectF above = rect;
        above.moveBottom(bar.bottom() - drop);
        // Where neither side has room, the side with more of it.
        if (fitsVertically(above, room) || above.top() - room.top() > room.bottom() - rect.bottom())
            rect = above;
    }
    return inside(rect, room);
}

} // namespace ToolBarPlacement
