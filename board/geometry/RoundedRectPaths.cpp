/*
 * Traces rounded rectangles as straight edges joined by corner curves, clockwise on a y-down
 * canvas. The GetRadiusRectPath overloads append to the caller's path and use quadratic corners,
 * while getRoundRectPath builds its own path from cubics and getRoundRectPath0 calls it with one
 * radius for all corners.
 */
#include "geometry/RoundedRectPaths.h"

#include <algorithm>

namespace BoardGeometry {

void GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight, int left,
                       int top, int right, int bottom)
{
    const double tl = std::max(topLeft, 0), bl = std::max(bottomLeft, 0);
    const double tr = std::max(topRight, 0), br = std::max(bottomRight, 0);
    const double l = left, t = top, r = right, b = bottom;

    path.moveTo(l + tl, t);
    path.lineTo(r - tr, t);
    // The curve ends where the right edge starts. With radius 0 the two edges already meet in the
    // corner, so no curve is added.
    if (tr > 0)
        path.quadTo(r, t, r, t + tr);
    path.lineTo(r, b - br);
    if (br > 0)
        path.quadTo(r, b, r - br, b);
    path.lineTo(l + bl, b);
    if (bl > 0)
        path.quadTo(l, b, l, b - bl);
    path.lineTo(l, t + tl);
    if (tl > 0)
        path.quadTo(l, t, l + tl, t);
    path.closeSubpath();
}

void GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    const double rad = radius, l = left, t = top, r = right, b = bottom;
    if (radius < 1) {
        path.moveTo(l, t);
        path.lineTo(r, t);
        path.lineTo(r, b);
        path.lineTo(l, b);
        path.closeSubpath();
        return;
    }
    path.moveTo(l, t + rad);
    path.quadTo(l, t, l + rad, t);
    path.lineTo(r - rad, t);
    path.quadTo(r, t, r, t + rad);
    path.lineTo(r, b - rad);
    path.quadTo(r, b, r - rad, b);
    path.lineTo(l + rad, b);
    path.quadTo(l, b, l, b - rad);
    // Closing draws the left edge, from the end of the bottom-left curve up to the starting point.
    path.closeSubpath();
}

namespace {
// How far the straight edges move in for a corner radius.
double cornerInset(double radius)
{
    // A radius of 12 gives 1.5; a radius of 5 or less gives 0.
    return radius > 5.0 ? 1.5 * radius / 12 : 0.0;
}
} // namespace

QPainterPath getRoundRectPath(const QRectF &rect, double topLeft, double topRight, double bottomRight,
                              double bottomLeft)
{
    const double insetTopLeft = cornerInset(topLeft);
    // One inset serves all four edges, so it applies only when the corners agree: radii 12, 12, 12
    // and 0 give insets 1.5, 1.5, 1.5 and 0, and e becomes 0.
    const bool equalInsets = insetTopLeft == cornerInset(topRight) && insetTopLeft == cornerInset(bottomRight) &&
                             insetTopLeft == cornerInset(bottomLeft);
    const double e = equalInsets ? insetTopLeft : 0.0;
    const double x = rect.x(), y = rect.y();
    const double r = x + rect.width(), b = y + rect.height();

    QPainterPath path;
    path.moveTo(x + e, y + topLeft);
    // The first control point repeats the start and the second is the rectangle's corner, which
    // pulls the curve toward it. With radius 12 in a rectangle at (0, 0) it runs from (1.5, 12) to
    // (12, 1.5).
    path.cubicTo(x + e, y + topLeft, x, y, x + topLeft, y + e);
    path.lineTo(r - topRight, y + e);
    path.cubicTo(r - topRight, y + e, r, y, r - e, y + topRight);
    path.lineTo(r - e, b - bottomRight);
    path.cubicTo(r - e, b - bottomRight, r, b, r - bottomRight, b - e);
    path.lineTo(x + bottomLeft, b - e);
    path.cubicTo(x + bottomLeft, b - e, x, b, x + e, b - bottomLeft);
    path.lineTo(x + e, y + topLeft);
    return path;
}

QPainterPath getRoundRectPath0(const QRectF &rect, double radius)
{
    return getRoundRectPath(rect, radius, radius, radius, radius);
}

} // namespace BoardGeometry
