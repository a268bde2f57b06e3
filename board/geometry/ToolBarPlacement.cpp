/*
 * Both placements try candidate rectangles in a fixed order and return the first one that fits,
 * slid into the room by inside(). Height decides whether a place above or below counts as fitting,
 * because an overhang to the left or right can be cured by sliding. The functions keep no state,
 * so the same input gives the same place. The rectangles from handleGrips have the form that
 * panelRect takes as keepClear.
 */
#include "geometry/ToolBarPlacement.h"

#include <QtGlobal>

#include <algorithm>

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
    // The outer qMax wins over the qMin. In a room from 0 to 100, a rectangle 120 wide gets
    // min(left, -20), then max(0, -20), so it starts at 0.
    rect.moveLeft(qMax(room.left(), qMin(rect.left(), room.right() - rect.width())));
    rect.moveTop(qMax(room.top(), qMin(rect.top(), room.bottom() - rect.height())));
    return rect;
}

} // namespace

QRectF barRect(const FrameHandles &handles, const QSizeF &bar, double gap, const QRectF &room)
{
    const QRectF &scale = handles.scale;
    // The union is taken edge by edge because QRectF's operator| ignores a null rectangle, and the
    // overload below passes a rotate handle of size 0.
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
    // Beside the handles only the width is tested, since inside() can still slide the bar up or
    // down without bringing it nearer to them.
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
    // A handle of no size at the higher of the two tops raises only the upper limit; the lowest
    // point stays the frame's own bottom.
    const QRectF rotate(QPointF(frame.center().x(), qMin(top, frame.top())), QSizeF(0, 0));
    return barRect(FrameHandles{frame, rotate}, bar, gap, room);
}

QRectF panelRect(const QRectF &bar, double left, const QSizeF &panel, double drop, const QRectF &room,
                 const QList<QRectF> &keepClear)
{
    QRectF below(QPointF(bar.left() + left, bar.top() + drop), panel);
    if (room.isNull())
        return below;
    QRectF above = below;
    // With a bar from 100 to 140 and a drop of 50, the panel below starts at 150 and the one above
    // ends at 90, both 10 away from the bar.
    above.moveBottom(bar.bottom() - drop);
    const auto clear = [&](const QRectF &rect) {
        return std::none_of(keepClear.cbegin(), keepClear.cend(),
                            [&](const QRectF &grip) { return rect.intersects(grip); });
    };
    // Grips are checked after sliding, because the slide itself can push the panel onto one.
    const auto usable = [&](const QRectF &rect) { return fitsVertically(rect, room) && clear(inside(rect, room)); };
    if (usable(below))
        return inside(below, room);
    if (usable(above))
        return inside(above, room);
    if (!keepClear.isEmpty()) {
        QRectF grips = keepClear.first();
        for (const QRectF &grip : keepClear)
            grips |= grip;
        const double gap = drop - bar.height();
        for (QRectF side : {below, above}) {
            if (!fitsVertically(side, room))
                continue;
            for (bool right : {true, false}) {
                if (right)
                    side.moveLeft(grips.right() + gap);
                else
                    side.moveRight(grips.left() - gap);
                const QRectF moved = inside(side, room);
                // Being pushed back into the room can undo the sideways move, so the result is
                // tested against the grips and the bar again.
                if (clear(moved) && !moved.intersects(bar))
                    return moved;
            }
        }
    }
    // Nothing clear of the grips: below, unless only above fits or neither
    // does and above has more room.
    if (!fitsVertically(below, room) &&
        (fitsVertically(above, room) || above.top() - room.top() > room.bottom() - below.bottom()))
        return inside(above, room);
    return inside(below, room);
}

QList<QRectF> handleGrips(const FrameHandles &handles, double reach)
{
    const QRectF &r = handles.scale;
    const QPointF c = r.center();
    QList<QRectF> grips;
    for (const QPointF &handle :
         {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), QPointF(c.x(), r.top()),
          QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y()), QPointF(r.right(), c.y()), handles.rotate.center()})
        grips << QRectF(handle - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    // This relies on the rotate handle's centre being the last point in the list above.
    grips.last() |= handles.rotate;
    return grips;
}

} // namespace ToolBarPlacement
