#include "geometry/EraserGeometry.h"

#include "geometry/NumberHelpers.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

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
// Cuts closer than this (in pixels) along a segment are one cut.
constexpr double CutTolerance = 1e-9;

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
    const QPointF direction = p2 - p1;
    const double lengthSquared = QPointF::dotProduct(direction, direction);
    const auto at = [&](double t) { return t <= 0.0 ? p1 : (t >= 1.0 ? p2 : p1 + direction * t); };

    // Where the segment meets the edges: parameters along p1 -> p2. A segment
    // through a corner meets both of its edges there; the copies fall together.
    std::vector<double> cuts{0.0, 1.0};
    if (lengthSquared > 0) {
        const QLineF segment(p1, p2);
        for (int k = 0; k + 1 < sweep.size(); ++k) {
            QPointF crossing;
            if (QLineF(sweep.at(k), sweep.at(k + 1)).intersects(segment, &crossing) == QLineF::BoundedIntersection)
                cuts.push_back(std::clamp(QPointF::dotProduct(crossing - p1, direction) / lengthSquared, 0.0, 1.0));
        }
    }
    std::sort(cuts.begin(), cuts.end());
    const double samePlace = CutTolerance / std::max(std::sqrt(lengthSquared), CutTolerance);
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [samePlace](double a, double b) { return b - a < samePlace; }),
               cuts.end());
    cuts.back() = 1.0;

    // Between two neighbouring cuts the segment is wholly in or out; the
    // stretches outside, neighbours merged, are what survives.
    struct Stretch
    {
        double from;
        double to;
        bool inside;
    };
    std::vector<Stretch> stretches;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const bool inside = polygonContainsPoint(sweep, at((cuts[i] + cuts[i + 1]) / 2));
        if (!stretches.empty() && stretches.back().inside == inside)
            stretches.back().to = cuts[i + 1];
        else
            stretches.push_back({cuts[i], cuts[i + 1], inside});
    }
    if (cuts.size() < 2)
        stretches.push_back({0.0, 1.0, polygonContainsPoint(sweep, p1)});
    std::vector<Stretch> outside;
    std::copy_if(stretches.begin(), stretches.end(), std::back_inserter(outside),
                 [](const Stretch &stretch) { return !stretch.inside; });
    const bool anyInside = outside.size() < stretches.size();

    if (outside.empty())
        return;
    if (!anyInside) {
        if (join == WholeSegmentJoin::AtStartOrEnd && !endsAt(resultList, p1) && endsAt(resultList, p2))
            resultList.last().append(p1);
        else
            appendJoined(resultList, p1, p2);
        return;
    }

    if (outside.size() == 1 && (outside.front().from == 0.0 || outside.front().to == 1.0)) {
        // One end inside: the crossing and the end outside, running the way
        // the segment runs along x; on equal x the crossing comes first.
        const bool startOutside = outside.front().from == 0.0;
        const QPointF outsideEnd = startOutside ? p1 : p2;
        const QPointF crossing = at(startOutside ? outside.front().to : outside.front().from);
        const bool outsideFirst = p1.x() > p2.x() ? outsideEnd.x() > crossing.x() : crossing.x() > outsideEnd.x();
        if (outsideFirst)
            appendJoined(resultList, outsideEnd, crossing);
        else
            appendJoined(resultList, crossing, outsideEnd);
        return;
    }

    // Through the area: the first stretch joins what was kept before, every
    // further one starts a part of its own.
    appendJoined(resultList, at(outside.front().from), at(outside.front().to));
    for (size_t i = 1; i < outside.size(); ++i)
        resultList.append(QPolygonF(QVector<QPointF>{at(outside[i].from), at(outside[i].to)}));
}

} // namespace BoardGeometry
