#pragma once

#include <QLineF>
#include <QList>
#include <QPoint>
#include <QPointF>

// How the pattern pens lay their stamps along a stroke: squares of the pen's
// size with a gap of a tenth of that size (at least one pixel) between them.
namespace PatternStampSpacing {

constexpr double GapFactor = 0.1;

inline int gap(int stampSize)
{
    const double gap = stampSize * GapFactor;
    return gap < 1.0 ? 1 : int(gap);
}

// Centres of the stamps that fit on the line from the last stamp's centre
// towards a new position, `spacing` apart, truncated to whole pixels. None
// when the position is no further away than `spacing`.
inline QList<QPoint> centresAlong(QPointF from, QPointF to, double spacing)
{
    QList<QPoint> centres;
    const QLineF line(from, to);
    if (line.length() <= spacing)
        return centres;
    const double step = spacing / line.length();
    for (double t = step; t < 1.0; t += step) {
        const QPointF at = line.pointAt(t);
        centres.append(QPoint(int(at.x()), int(at.y())));
    }
    return centres;
}

} // namespace PatternStampSpacing
