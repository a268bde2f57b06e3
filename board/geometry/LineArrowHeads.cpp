/*
 * Builds a line's segment and its arrowheads as one open path. Both heads share one pair of barb
 * offsets, subtracted from the end point or added to the start point, so they point in opposite
 * directions.
 */
#include "geometry/LineArrowHeads.h"

#include <QtMath>

namespace LineArrowHeads {

namespace {

// Offsets of the two barbs from their head, for the segment's screen angle.
Barbs barbOffsets(const QPointF &from, const QPointF &to, double length)
{
    // The y difference is negated because screen y grows downward. Sine serves as x and cosine as
    // y below, which turns 60 and 120 degrees into 30 degrees either side of the segment: from
    // (0,0) to (100,0) with length 10, the offsets are about (8.66, 5) and (8.66, -5).
    const double angle = std::atan2(-(to.y() - from.y()), to.x() - from.x());
    const double first = angle + M_PI / 3;
    const double second = angle + M_PI - M_PI / 3;
    return {QPointF(std::sin(first) * length, std::cos(first) * length),
            QPointF(std::sin(second) * length, std::cos(second) * length)};
}

// The path must already stand at tip, since the first barb is drawn from the current position.
void addBarbs(QPainterPath &path, const QPointF &tip, const Barbs &barbs)
{
    path.lineTo(barbs.first);
    path.moveTo(tip);
    path.lineTo(barbs.second);
}

} // namespace

Barbs barbsAtEnd(const QPointF &from, const QPointF &to, double length)
{
    const Barbs offsets = barbOffsets(from, to, length);
    return {to - offsets.first, to - offsets.second};
}

Barbs barbsAtStart(const QPointF &from, const QPointF &to, double length)
{
    const Barbs offsets = barbOffsets(from, to, length);
    return {from + offsets.first, from + offsets.second};
}

QPainterPath singleHead(const QList<QPointF> &points, double length)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    const QPointF &from = points.at(points.size() - 2);
    const QPointF &to = points.last();
    path.moveTo(from);
    path.lineTo(to);
    addBarbs(path, to, barbsAtEnd(from, to, length));
    return path;
}

QPainterPath doubleHead(const QList<QPointF> &points, double length)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    const QPointF &from = points.at(0);
    const QPointF &to = points.at(1);
    path.moveTo(from);
    path.lineTo(to);
    addBarbs(path, to, barbsAtEnd(from, to, length));
    // Returns from the end head's second barb; otherwise a stray line would join the two heads.
    path.moveTo(from);
    addBarbs(path, from, barbsAtStart(from, to, length));
    return path;
}

} // namespace LineArrowHeads
