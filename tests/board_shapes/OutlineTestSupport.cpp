/*
 * Measures how far a point lies from a painter path and lists or counts the path's elements, so
 * that tests can compare outlines by position. The distance functions work on the polygons Qt
 * flattens the path into, so on curves they are approximate and need a tolerance. The element
 * functions read the stored elements instead and return exact coordinates.
 */
#include "OutlineTestSupport.h"

#include <QLineF>
#include <QPolygonF>
#include <QtMath>
#include <limits>

namespace OutlineTestSupport {

namespace {

double distanceToSegment(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    // Clamping keeps the nearest point on the segment. From (0,0) to (10,0) with p (13,4), t is
    // 1.3, becomes 1, and the distance is 5. A zero-length segment keeps t at 0 and measures to a.
    double t = lengthSquared > 0 ? QPointF::dotProduct(p - a, ab) / lengthSquared : 0.0;
    t = qBound(0.0, t, 1.0);
    return QLineF(a + t * ab, p).length();
}

} // namespace

double distanceToOutline(const QPainterPath &path, const QPointF &p)
{
    // An empty path leaves this maximum, so onOutline is false for it at ordinary tolerances.
    double best = std::numeric_limits<double>::max();
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    for (const QPolygonF &polygon : polygons) {
        // A single point has no segment for the loop below to measure.
        if (polygon.size() == 1)
            best = qMin(best, QLineF(polygon.first(), p).length());
        for (int i = 1; i < polygon.size(); ++i)
            best = qMin(best, distanceToSegment(polygon.at(i - 1), polygon.at(i), p));
    }
    return best;
}

bool onOutline(const QPainterPath &path, const QPointF &p, double tolerance)
{
    return distanceToOutline(path, p) <= tolerance;
}

QList<QPointF> elementEnds(const QPainterPath &path)
{
    QList<QPointF> ends;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A curve is one CurveToElement (first control point) and two data
        // elements (second control point, end point).
        const bool dataFollows =
            i + 1 < path.elementCount() && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement;
        if (e.type == QPainterPath::CurveToElement || (e.type == QPainterPath::CurveToDataElement && dataFollows))
            continue;
        ends << QPointF(e.x, e.y);
    }
    return ends;
}

int subpathCount(const QPainterPath &path)
{
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).type == QPainterPath::MoveToElement;
    return count;
}

} // namespace OutlineTestSupport
