#include "geometry/BraceBracketGeometry.h"

#include <QtGlobal>

namespace BraceGeometry {

QPainterPath outline(const QRectF &r, const QPointF &handle)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double cx = x + w / 2, cy = y + h / 2;
    const double q1 = y + h / 4, q3 = y + 3 * h / 4;
    const double d = handle.y() - q1;

    QPainterPath path;
    path.moveTo(x + w, y);
    path.quadTo(cx, y, cx, handle.y());
    path.quadTo(cx, handle.y(), cx, q1 - d);
    path.quadTo(cx, cy, x, cy);
    path.quadTo(cx, cy, cx, q3 + d);
    path.quadTo(cx, q3 - d, cx, q3 - d);
    path.quadTo(cx, y + h, x + w, y + h);
    return path;
}

QPointF handlePosition(const QRectF &r, double ratio)
{
    const double quarter = r.height() / 4;
    return QPointF(handleLineX(r), r.y() + quarter - quarter * ratio);
}

double ratioOf(const QRectF &r, const QPointF &handle)
{
    const double quarter = r.height() / 4;
    if (qFuzzyIsNull(quarter))
        return 0.0;
    return (r.y() + quarter - handle.y()) / quarter;
}

double clampHandleY(const QRectF &r, double y)
{
    return qBound(r.top(), y, (r.top() + r.height() / 2 + r.top()) / 2);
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
    const double half = r.height() / 2;
    return QPointF(handleLineX(r), r.y() + half - half * ratio);
}

double ratioOf(const QRectF &r, const QPointF &handle)
{
    const double half = r.height() / 2;
    if (qFuzzyIsNull(half))
        return 0.0;
    return (r.y() + half - handle.y()) / half;
}

double clampHandleY(const QRectF &r, double y)
{
    return qBound(r.top(), y, r.top() + r.height() / 2);
}

double handleLineX(const QRectF &r)
{
    return r.left();
}

} // namespace BracketGeometry
