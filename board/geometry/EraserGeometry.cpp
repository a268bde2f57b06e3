#include "geometry/EraserGeometry.h"

#include "geometry/NumberHelpers.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace BoardGeometry {

namespace {
void addClosedOutline(QPainterPath &path, std::initializer_list<QPointF> corners)
{
    const QPointF *corner = corners.begin();
    path.moveTo(*corner);
    while (++corner != corners.end())
        path.lineTo(*corner);
    path.closeSubpath();
}

// -1, 0 or +1 for a whole number of pixels; NaN counts as 0.
int direction(double pixels)
{
    return pixels > 0 ? 1 : (pixels < 0 ? -1 : 0);
}

bool endsAt(const QList<QPolygonF> &resultList, const QPointF &point)
{
    return !resultList.isEmpty() && !resultList.last().isEmpty() && resultList.last().last() == point;
}

// Appends first -> second, extending the last kept part when it ends at first.
void appendJoined(QList<QPolygonF> &resultList, const QPointF &first, const QPointF &second)
{
    if (endsAt(resultList, first))
        resultList.last().append(second);
    else
        resultList.append(QPolygonF(QVector<QPointF>{first, second}));
}
} // namespace

void getEarsePath(QPainterPath &path, const QRectF &rect, const QPointF &start, const QPointF &end)
{
    if (IsEqual(start.x(), end.x()) && IsEqual(start.y(), end.y())) {
        path.addRect(rect);
        return;
    }
    const QRectF &a = rect;
    const QRectF b(start.x() - rect.width() / 2, start.y() - rect.height() / 2, rect.width(), rect.height());
    const int dx = direction(std::trunc(start.x() - end.x()));
    const int dy = direction(std::trunc(start.y() - end.y()));

    if (dx > 0 && dy > 0)
        addClosedOutline(path,
                         {b.topRight(), b.bottomRight(), b.bottomLeft(), a.bottomLeft(), a.topLeft(), a.topRight()});
    else if (dx < 0 && dy < 0)
        addClosedOutline(path,
                         {b.topLeft(), b.topRight(), a.topRight(), a.bottomRight(), a.bottomLeft(), b.bottomLeft()});
    else if (dx > 0 && dy < 0)
        addClosedOutline(path,
                         {b.topLeft(), b.topRight(), b.bottomRight(), a.bottomRight(), a.bottomLeft(), a.topLeft()});
    else if (dx < 0 && dy > 0)
        addClosedOutline(path,
                         {b.topLeft(), a.topLeft(), a.topRight(), a.bottomRight(), b.bottomRight(), b.bottomLeft()});
    else if (dy > 0)
        addClosedOutline(path, {b.bottomLeft(), a.topLeft(), a.topRight(), b.bottomRight()});
    else if (dy < 0)
        addClosedOutline(path, {a.bottomLeft(), b.topLeft(), b.topRight(), a.bottomRight()});
    else if (dx > 0)
        addClosedOutline(path, {b.topRight(), b.bottomRight(), a.bottomLeft(), a.topLeft()});
    else if (dx < 0)
        addClosedOutline(path, {a.topRight(), a.bottomRight(), b.bottomLeft(), b.topLeft()});
    else
        path.addRect(b);
}

bool polygon_isect_line(const QPointF &a, const QPointF &b, const QPointF &point, int *winding)
{
    double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    const double x = point.x(), y = point.y();
    if (qFuzzyCompare(y1, y2)) {
        // Counts for nothing, but a point on it lies on the outline.
        return y >= std::min(y1, y2) && y <= std::max(y1, y2) && x >= std::min(x1, x2) && x <= std::max(x1, x2);
    }
    int edgeDirection = 1;
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        edgeDirection = -1;
    }
    if (!(y >= y1 && y <= y2))
        return false;
    const double edgeX = x1 + (x2 - x1) / (y2 - y1) * (y - y1);
    if (edgeX == x)
        return true;
    // The lower end (larger y) is left to the next edge, so that a vertex at
    // the point's height is counted once.
    if (edgeX < x && y < y2 && winding)
        *winding += edgeDirection;
    return false;
}

bool polygonContainsPoint(const QPolygonF &polygon, const QPointF &point)
{
    if (polygon.isEmpty())
        return false;
    int winding = 0;
    for (int i = 1; i < polygon.size(); ++i) {
        if (polygon_isect_line(polygon.at(i - 1), polygon.at(i), point, &winding))
            return true;
    }
    if (polygon.last() != polygon.first() && polygon_isect_line(polygon.last(), polygon.first(), point, &winding))
        return true;
    return winding != 0;
}

void intersectNewRect(const QPointF &p1, const QPointF &p2, const QPolygonF &sweep, QList<QPolygonF> &resultList,
                      WholeSegmentJoin join)
{
    const QLineF segment(p1, p2);
    QPointF crossings[2];
    int found = 0;
    for (int k = 0; k + 1 < sweep.size() && found < 2; ++k) {
        QPointF crossing;
        if (QLineF(sweep.at(k), sweep.at(k + 1)).intersects(segment, &crossing) == QLineF::BoundedIntersection)
            crossings[found++] = crossing;
    }

    if (found == 0) {
        if (polygonContainsPoint(sweep, p1) || polygonContainsPoint(sweep, p2))
            return;
        if (join == WholeSegmentJoin::AtStartOrEnd && !endsAt(resultList, p1) && endsAt(resultList, p2))
            resultList.last().append(p1);
        else
            appendJoined(resultList, p1, p2);
        return;
    }

    if (found == 1) {
        const QPointF crossing = crossings[0];
        const QPointF outside = polygonContainsPoint(sweep, p1) ? p2 : p1;
        // The kept part runs the way the segment runs along x; on equal x
        // the crossing comes first.
        const bool outsideFirst = p1.x() > p2.x() ? outside.x() > crossing.x() : crossing.x() > outside.x();
        if (outsideFirst)
            appendJoined(resultList, outside, crossing);
        else
            appendJoined(resultList, crossing, outside);
        return;
    }

    const bool secondIsNearer = QLineF(p1, crossings[1]).length() <= QLineF(p1, crossings[0]).length();
    const QPointF nearCrossing = secondIsNearer ? crossings[1] : crossings[0];
    const QPointF farCrossing = secondIsNearer ? crossings[0] : crossings[1];
    appendJoined(resultList, p1, nearCrossing);
    resultList.append(QPolygonF(QVector<QPointF>{farCrossing, p2}));
}

} // namespace BoardGeometry
