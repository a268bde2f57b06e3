#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// Open arrowheads of lines. A barb makes 30 degrees with its segment; the
// two barbs of a head are 60 degrees apart.
namespace LineArrowHeads {

struct Barbs
{
    QPointF first;
    QPointF second;
};

// Barb ends of a head at `to` for the segment from `from` to `to`.
Barbs barbsAtEnd(const QPointF &from, const QPointF &to, double length);
// Barb ends of a head at `from`, pointing away from `to`.
Barbs barbsAtStart(const QPointF &from, const QPointF &to, double length);

// Head on the last segment of a polyline; empty below two points.
QPainterPath singleHead(const QList<QPointF> &points, double length);
// Heads at both ends of the first segment of a polyline; empty below two points.
QPainterPath doubleHead(const QList<QPointF> &points, double length);

} // namespace LineArrowHeads
