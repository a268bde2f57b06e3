#include "geometry/FrameHandlePlacement.h"

#include <QtGlobal>

namespace FrameHandlePlacement {

namespace {

double clamped(double value, double low, double high)
{
    return qMax(low, qMin(value, high));
}

} // namespace

QRectF scaleHandles(const QRectF &frame, const QRectF &screen, double inset)
{
    if (screen.isNull())
        return frame;
    const QRectF room = screen.adjusted(inset, inset, -inset, -inset);
    return QRectF(
        QPointF(clamped(frame.left(), room.left(), room.right()), clamped(frame.top(), room.top(), room.bottom())),
        QPointF(clamped(frame.right(), room.left(), room.right()), clamped(frame.bottom(), room.top(), room.bottom())));
}

QPointF rotateHandle(const QRectF &handles, double gap, const QRectF &screen, double inset)
{
    const double x = handles.center().x();
    const double above = handles.top() - gap;
    if (screen.isNull() || above >= screen.top() + inset)
        return QPointF(x, above);
    const double below = handles.bottom() + gap;
    if (below <= screen.bottom() - inset)
        return QPointF(x, below);
    return QPointF(x, handles.top() + gap);
}

} // namespace FrameHandlePlacement
