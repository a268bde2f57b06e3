/*
 * Builds each closed shape as a path scaled to the given rectangle. Straight-edged shapes list
 * their corners and go through closedPolygon, while those with curves draw their own path. Most
 * positions are fractions of width or height, but arrow heads and rounded corners that scale use
 * the shorter side, so they keep their proportions when the rectangle is stretched.
 */
#include "geometry/ClosedShapeOutlines.h"

#include "geometry/ShapeConstants.h"

#include <QVector>
#include <QtGlobal>

namespace ClosedShapeOutline {

namespace {

QPainterPath closedPolygon(const QVector<QPointF> &points)
{
    QPainterPath path;
    // Needs at least one point, as first() may not be called on an empty vector.
    path.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    path.closeSubpath();
    return path;
}

double shorterSide(const QRectF &r)
{
    return qMin(r.width(), r.height());
}

} // namespace

QPainterPath rectangle(const QRectF &r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

QPainterPath roundCornerRectangle(const QRectF &r)
{
    QPainterPath path;
    // The radius is in the rectangle's own units, not a percentage of its sides, so it does not
    // grow with the shape.
    path.addRoundedRect(r, ShapeConstants::RoundCornerRadius, ShapeConstants::RoundCornerRadius, Qt::AbsoluteSize);
    return path;
}

QPainterPath halfRoundRectangle(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Only the bottom right and top left corners are rounded; a 200 x 100 rectangle gives them a
    // radius of 25.
    const double radius = shorterSide(r) * 0.25;
    QPainterPath path;
    path.moveTo(x + w, y);
    path.lineTo(x + w, y + h - radius);
    path.quadTo(x + w, y + h, x + w - radius, y + h);
    path.lineTo(x, y + h);
    path.lineTo(x, y + radius);
    path.quadTo(x, y, x + radius, y);
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(const QRectF &r)
{
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

QPainterPath pie(const QRectF &r)
{
    // Three quarters of the disc; the subpath stays open so the border shows
    // no radius from the arc's end back to the centre.
    QPainterPath path;
    path.moveTo(r.center());
    // Qt counts angles counter-clockwise from three o'clock, so the arc starts at the top, passes
    // left and bottom and ends at the right. The top right quarter stays out. arcTo itself adds
    // the line from the centre to the arc's start.
    path.arcTo(r, 90.0, 270.0);
    return path;
}

QPainterPath triangle(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    return closedPolygon({{x + w / 2, y}, {x, y + h}, {x + w, y + h}});
}

QPainterPath rightTriangle(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    return closedPolygon({{x, y}, {x, y + h}, {x + w, y + h}});
}

QPainterPath parallelogram(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // The elevenths make top and bottom equally long: at width 110 the top runs from 50 to 110 and
    // the bottom from 0 to 60.
    return closedPolygon({{x + 5 * w / 11, y}, {x, y + h}, {x + 6 * w / 11, y + h}, {x + w, y}});
}

QPainterPath diamond(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // The corners are the middles of the four sides.
    return closedPolygon({{x, y + h / 2}, {x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}});
}

QPainterPath blockArrow(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // At 200 x 100 the head is 50 long, leaving a shaft from 0 to 150 across and from 25 to 75
    // down.
    const double head = shorterSide(r) * 0.5;
    return closedPolygon({{x + w - head, y},
                          {x + w, y + h / 2},
                          {x + w - head, y + h},
                          {x + w - head, y + h - 0.25 * h},
                          {x, y + h - 0.25 * h},
                          {x, y + 0.25 * h},
                          {x + w - head, y + 0.25 * h}});
}

QPainterPath doubleBlockArrow(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Half the shorter side for each head means the two never overlap: in a 100 x 100 square both
    // end at 50 and the shaft has no length.
    const double head = shorterSide(r) * 0.5;
    return closedPolygon({{x + w - head, y},
                          {x + w, y + h / 2},
                          {x + w - head, y + h},
                          {x + w - head, y + h - h / 4},
                          {x + head, y + h - h / 4},
                          {x + head, y + h},
                          {x, y + h / 2},
                          {x + head, y},
                          {x + head, y + h / 4},
                          {x + w - head, y + h / 4}});
}

QPainterPath bentArrow(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // One unit sizes the whole arrow: the head is two units high, and both arms of the shaft are
    // one unit thick. At 200 x 100 it is 25, so the tip sits at (200, 25) and the upper arm lies
    // between 12.5 and 37.5.
    const double q = shorterSide(r) * 0.25;
    QPainterPath path;
    path.moveTo(x + w - q, y);
    path.lineTo(x + w, y + q);
    path.lineTo(x + w - q, y + 2 * q);
    path.lineTo(x + w - q, y + 1.5 * q);
    path.lineTo(x + w / 2, y + 1.5 * q);
    // Inner side of the bend, from the middle of the width to the middle of the height.
    path.quadTo(x + q, y + 1.5 * q, x + q, y + h / 2);
    path.lineTo(x + q, y + h);
    path.lineTo(x, y + h);
    path.lineTo(x, y + h / 2);
    // The outer side bends between the same two middles, with its control point one unit further
    // out in each direction, so the arms keep their thickness at both ends.
    path.quadTo(x, y + 0.5 * q, x + w / 2, y + 0.5 * q);
    path.lineTo(x + w - q, y + 0.5 * q);
    path.closeSubpath();
    return path;
}

QPainterPath trapezoid(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // The top edge is the middle 40 percent of the width.
    return closedPolygon({{x + 0.3 * w, y}, {x + 0.7 * w, y}, {x + w, y + h}, {x, y + h}});
}

QPainterPath pentagon(const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Not a regular pentagon unless the rectangle suits it: at 120 x 90 the side corners lie 30
    // down and the base runs from 20 to 100.
    return closedPolygon(
        {{x + w / 2, y}, {x + w, y + h / 3}, {x + 5 * w / 6, y + h}, {x + w / 6, y + h}, {x, y + h / 3}});
}

QPainterPath fivePointedStar(const QRectF &r)
{
    // Corners in percent of the rectangle, from the top point clockwise.
    static const double corners[10][2] = {{50, 0},    {38.8, 34.5}, {2.4, 34.5},  {31.8, 55.9}, {20.6, 90.5},
                                          {50, 69.1}, {79.4, 90.5}, {68.2, 55.9}, {97.6, 34.5}, {61.2, 34.5}};
    QVector<QPointF> points;
    // Outer points and inner notches alternate. In a 200 x 100 rectangle at the origin the second
    // corner falls on (77.6, 34.5). The lowest points stop at 90.5 percent, so a strip below the
    // star stays empty.
    for (const auto &c : corners)
        points << QPointF(r.x() + r.width() * c[0] / 100, r.y() + r.height() * c[1] / 100);
    return closedPolygon(points);
}

} // namespace ClosedShapeOutline
