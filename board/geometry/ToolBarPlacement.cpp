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

QRectF barRect(const FrameHandles &handles, const QSizeF &bar, double gap, const QRectF &room)
{
    const QRectF &scale = handles.scale;
    const QRectF reach(
        QPointF(qMin(scale.left(), handles.rotate.left()), qMin(scale.top(), handles.rotate.top())),
        QPointF(qMax(scale.right(), handles.rotate.right()), qMax(scale.bottom(), handles.rotate.bottom())));
    QRectF rect(QPointF(scale.center().x() - bar.width() / 2, reach.bottom() + gap), bar);
    if (room.isNull())
        return rect;
    if (fitsVertically(rect, room))
        return inside(rect, room);
    rect.moveBottom(reach.top() - gap);
    if (fitsVertically(rect, room))
        return inside(rect, room);
    rect.moveTop(scale.center().y() - bar.height() / 2);
    rect.moveLeft(reach.right() + gap);
    if (rect.right() <= room.right())
        return inside(rect, room);
    rect.moveRight(reach.left() - gap);
    if (rect.left() >= room.left())
        return inside(rect, room);
    // Too tall and too wide for any side: inside, away from the rotate handle.
    rect.moveLeft(scale.center().x() - bar.width() / 2);
    if (handles.rotate.center().y() <= scale.center().y())
        rect.moveBottom(scale.bottom() - gap);
    else
        rect.moveTop(scale.top() + gap);
    return inside(rect, room);
}

QRectF barRect(const QRectF &frame, double top, const QSizeF &bar, double gap, const QRectF &room)
{
    const QRectF rotate(QPointF(frame.center().x(), qMin(top, frame.top())), QSizeF(0, 0));
    return barRect(FrameHandles{frame, rotate}, bar, gap, room);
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
