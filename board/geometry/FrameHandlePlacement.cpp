/*
 * Fits a selection frame's handles into the room by clamping the frame's edges first, then placing
 * the rotate handle relative to the resulting rectangle.
 */
#include "geometry/FrameHandlePlacement.h"

#include <QtGlobal>

namespace FrameHandlePlacement {

namespace {

double clamped(double value, double low, double high)
{
    // The outer qMax lets low win when the bounds cross: a room from 0 to 30 with inset 20 gives
    // bounds 20 and 10, so both edges land on 20.
    return qMax(low, qMin(value, high));
}

} // namespace

QRectF scaleHandles(const QRectF &frame, const QRectF &room, double inset)
{
    if (room.isNull())
        return frame;
    const QRectF reachable = room.adjusted(inset, inset, -inset, -inset);
    return QRectF(QPointF(clamped(frame.left(), reachable.left(), reachable.right()),
                          clamped(frame.top(), reachable.top(), reachable.bottom())),
                  QPointF(clamped(frame.right(), reachable.left(), reachable.right()),
                          clamped(frame.bottom(), reachable.top(), reachable.bottom())));
}

QPointF rotateHandle(const QRectF &handles, double gap, const QRectF &room, double inset)
{
    // Not clamped here, so handles should already come from scaleHandles.
    const double x = handles.center().x();
    const double above = handles.top() - gap;
    if (room.isNull() || above >= room.top() + inset)
        return QPointF(x, above);
    const double below = handles.bottom() + gap;
    if (below <= room.bottom() - inset)
        return QPointF(x, below);
    return QPointF(x, handles.top() + gap);
}

} // namespace FrameHandlePlacement
