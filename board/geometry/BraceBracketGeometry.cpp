/*
 * Computes the outlines of a brace and a bracket and converts between their control point and its
 * ratio. Both shapes share the three helpers below and differ only in reach and in the vertical
 * line the point slides on. handlePosition and ratioOf are inverses while the height is not zero,
 * so a ratio taken before a resize puts the point back in proportion afterwards.
 */
#include "geometry/BraceBracketGeometry.h"

#include <QtGlobal>

namespace {
// The control point of both shapes slides on a vertical line between the top
// edge (ratio 1) and the line reach below it (ratio 0): a quarter of the
// height for the brace, half of it for the bracket.
QPointF handleAt(const QRectF &r, double reach, double lineX, double ratio)
{
    // With a height of 400 a brace's reach is 100, so ratio 0.25 puts the point 75 below the top.
    return QPointF(lineX, r.y() + reach - reach * ratio);
}

double ratioAt(const QRectF &r, double reach, const QPointF &handle)
{
    // A rectangle without height has no room to slide; 0 avoids dividing by zero.
    if (qFuzzyIsNull(reach))
        return 0.0;
    return (r.y() + reach - handle.y()) / reach;
}

double clampedTo(const QRectF &r, double reach, double y)
{
    return qBound(r.top(), y, r.top() + reach);
}

double braceReach(const QRectF &r)
{
    return r.height() / 4;
}

double bracketReach(const QRectF &r)
{
    return r.height() / 2;
}
} // namespace

namespace BraceGeometry {

QPainterPath outline(const QRectF &r, const QPointF &handle)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double cx = x + w / 2, cy = y + h / 2;
    const double q1 = y + h / 4, q3 = y + 3 * h / 4;
    // 0 on the quarter line, negative above it. With y = 0, h = 400 and the handle at 40, d is
    // -60: the straight spine runs from 40 to 160 and, mirrored, from 240 to 360.
    const double d = handle.y() - q1;

    QPainterPath path;
    path.moveTo(x + w, y);
    path.quadTo(cx, y, cx, handle.y());
    // The control point equals the start point, which makes this curve a straight line.
    path.quadTo(cx, handle.y(), cx, q1 - d);
    path.quadTo(cx, cy, x, cy);
    path.quadTo(cx, cy, cx, q3 + d);
    path.quadTo(cx, q3 - d, cx, q3 - d);
    path.quadTo(cx, y + h, x + w, y + h);
    return path;
}

QPointF handlePosition(const QRectF &r, double ratio)
{
    return handleAt(r, braceReach(r), handleLineX(r), ratio);
}

double ratioOf(const QRectF &r, const QPointF &handle)
{
    return ratioAt(r, braceReach(r), handle);
}

double clampHandleY(const QRectF &r, double y)
{
    return clampedTo(r, braceReach(r), y);
}

double handleLineX(const QRectF &r)
{
    return r.left() + r.width() / 2;
}

} // namespace BraceGeometry

namespace BracketGeometry {

QPainterPath outline(const QRectF &r, const QPointF &handle)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double cy = y + h / 2;
    // Offsets from the middle of the left edge. The lower half uses them negated, so it mirrors
    // the upper; with both at 0 the two curves meet there and the middle piece has no length.
    const double dx = handle.x() - x, dy = handle.y() - cy;

    QPainterPath path;
    path.moveTo(x + w, y);
    path.quadTo(x, y, x + dx, cy + dy);
    path.quadTo(x, cy, x - dx, cy - dy);
    path.quadTo(x, y + h, x + w, y + h);
    return path;
}

QPointF handlePosition(const QRectF &r, double ratio)
{
    return handleAt(r, bracketReach(r), handleLineX(r), ratio);
}

double ratioOf(const QRectF &r, const QPointF &handle)
{
    return ratioAt(r, bracketReach(r), handle);
}

double clampHandleY(const QRectF &r, double y)
{
    return clampedTo(r, bracketReach(r), y);
}

double handleLineX(const QRectF &r)
{
    return r.left();
}

} // namespace BracketGeometry
