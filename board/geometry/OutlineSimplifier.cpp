#include "geometry/OutlineSimplifier.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace OutlineSimplifier {

namespace {

// How far a flattened curve may stray from the curve, in drawn pixels: a
// fifth of the thinning's usual quarter pixel.
constexpr double FlatteningTolerance = 0.05;
// Points all the curves of one path flatten into at most; past it they
// flatten more coarsely, so that a path of huge curves costs what its
// segments cost.
constexpr qint64 MaxFlattenedPoints = 2 * 1000 * 1000;
// Points one thinning pass looks at together: the point that ends each run
// is kept, so that the thinning costs at most this many steps a point
// whatever the shape of the sub-path.
constexpr int ThinningRun = 64;

using Points = QVector<QPointF>;

// One sub-path of a path: its elements [begin, end).
struct SubPath
{
    int begin = 0;
    int end = 0;
};

QVector<SubPath> subPathsOf(const QPainterPath &path)
{
    QVector<SubPath> subPaths;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).isMoveTo() || subPaths.isEmpty()) {
            if (!subPaths.isEmpty())
                subPaths.last().end = i;
            subPaths.append({i, i});
        }
    }
    if (!subPaths.isEmpty())
        subPaths.last().end = path.elementCount();
    return subPaths;
}

QPointF pointOf(const QPainterPath::Element &element)
{
    return QPointF(element.x, element.y);
}

// The steps a cubic from p0 over p1, p2 to p3 (drawn) is cut into to stay
// within `tolerance` of it: the largest second difference of its control
// points bounds how far a chord strays.
int curveSteps(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double tolerance)
{
    const QPointF a = p0 - 2 * p1 + p2;
    const QPointF b = p1 - 2 * p2 + p3;
    const double bend = std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
    const double steps = std::ceil(std::sqrt(0.75 * bend / tolerance));
    return int(qBound(1.0, steps, 4096.0));
}

// Calls visit(p0, p1, p2, p3) for each curve of the path, drawn.
template <typename Visit> void forEachCurve(const QPainterPath &path, const QTransform &toDrawn, Visit visit)
{
    for (int i = 1; i + 2 < path.elementCount(); ++i) {
        if (!path.elementAt(i).isCurveTo())
            continue;
        visit(toDrawn.map(pointOf(path.elementAt(i - 1))), toDrawn.map(pointOf(path.elementAt(i))),
              toDrawn.map(pointOf(path.elementAt(i + 1))), toDrawn.map(pointOf(path.elementAt(i + 2))));
        i += 2;
    }
}

// The flattening tolerance that keeps the whole path within
// MaxFlattenedPoints.
double flatteningToleranceFor(const QPainterPath &path, const QTransform &toDrawn)
{
    qint64 points = 0;
    forEachCurve(path, toDrawn, [&](const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3) {
        points += curveSteps(p0, p1, p2, p3, FlatteningTolerance);
    });
    if (points <= MaxFlattenedPoints)
        return FlatteningTolerance;
    // Steps fall with the root of the tolerance.
    const double over = double(points) / MaxFlattenedPoints;
    return FlatteningTolerance * over * over;
}

// The sub-path's points as drawn, its curves flattened, into `points`.
void flatten(const QPainterPath &path, const SubPath &sub, const QTransform &toDrawn, double tolerance, Points &points)
{
    points.clear();
    points.reserve(sub.end - sub.begin);
    for (int i = sub.begin; i < sub.end; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (!element.isCurveTo() || points.isEmpty() || i + 2 >= sub.end) {
            points.append(toDrawn.map(pointOf(element)));
            continue;
        }
        const QPointF p0 = points.last();
        const QPointF p1 = toDrawn.map(pointOf(element));
        const QPointF p2 = toDrawn.map(pointOf(path.elementAt(i + 1)));
        const QPointF p3 = toDrawn.map(pointOf(path.elementAt(i + 2)));
        const int steps = curveSteps(p0, p1, p2, p3, tolerance);
        for (int step = 1; step <= steps; ++step) {
            const double t = double(step) / steps;
            const double u = 1 - t;
            points.append(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
        }
        i += 2;
    }
}

// Squared distances: thinning compares them only.
double squaredLength(const QPointF &vector)
{
    return QPointF::dotProduct(vector, vector);
}

double squaredDistanceToSegment(const QPointF &point, const QPointF &from, const QPointF &to)
{
    const QPointF along = to - from;
    const double squared = squaredLength(along);
    double t = squared > 0 ? QPointF::dotProduct(point - from, along) / squared : 0;
    t = qBound(0.0, t, 1.0);
    return squaredLength(point - (from + t * along));
}

// The index in (first, last) of the point farthest from the segment from
// first to last, and its squared distance; -1 when there is none.
int farthest(const Points &points, int first, int last, double &squaredDistance)
{
    int found = -1;
    squaredDistance = -1;
    for (int i = first + 1; i < last; ++i) {
        const double d = squaredDistanceToSegment(points.at(i), points.at(first), points.at(last));
        if (d > squaredDistance) {
            squaredDistance = d;
            found = i;
        }
    }
    return found;
}

// Douglas-Peucker between two kept points: marks the points needed to keep
// the line within tolerance of every point between them.
void thin(const Points &points, int first, int last, double tolerance, QVector<bool> &kept)
{
    QVector<QPair<int, int>> runs{{first, last}};
    while (!runs.isEmpty()) {
        const QPair<int, int> run = runs.takeLast();
        double squaredDistance = 0;
        const int at = farthest(points, run.first, run.second, squaredDistance);
        if (at < 0 || squaredDistance <= tolerance * tolerance)
            continue;
        kept[at] = true;
        runs.append({run.first, at});
        runs.append({at, run.second});
    }
}

// The points of a flattened sub-path that keep it within tolerance, always
// its ends and, for three points or more, a triangle of its extremes: the
// point farthest from the start and the one farthest from the line through
// both.
Points thinned(const Points &points, double tolerance)
{
    const int count = points.size();
    QVector<bool> kept(count, false);
    kept[0] = true;
    kept[count - 1] = true;
    if (count >= 3) {
        int far = 0;
        double farDistance = -1;
        for (int i = 1; i < count; ++i) {
            const double d = squaredLength(points.at(i) - points.at(0));
            if (d > farDistance) {
                farDistance = d;
                far = i;
            }
        }
        kept[far] = true;
        int across = 0;
        double acrossDistance = -1;
        for (int i = 1; i < count; ++i) {
            const double d = squaredDistanceToSegment(points.at(i), points.at(0), points.at(far));
            if (d > acrossDistance) {
                acrossDistance = d;
                across = i;
            }
        }
        kept[across] = true;
    }
    for (int i = ThinningRun; i < count; i += ThinningRun)
        kept[i] = true;
    int from = 0;
    for (int i = 1; i < count; ++i) {
        if (kept.at(i)) {
            thin(points, from, i, tolerance, kept);
            from = i;
        }
    }
    Points result;
    result.reserve(int(std::count(kept.cbegin(), kept.cend(), true)));
    for (int i = 0; i < count; ++i) {
        if (kept.at(i))
            result.append(points.at(i));
    }
    return result;
}

void copyElements(const QPainterPath &path, const SubPath &sub, QPainterPath &into)
{
    for (int i = sub.begin; i < sub.end; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (i == sub.begin) {
            into.moveTo(pointOf(element));
        } else if (element.isLineTo()) {
            into.lineTo(pointOf(element));
        } else if (element.isCurveTo() && i + 2 < sub.end) {
            into.cubicTo(pointOf(element), pointOf(path.elementAt(i + 1)), pointOf(path.elementAt(i + 2)));
            i += 2;
        }
    }
}

int segmentsOf(const QPainterPath &path, const SubPath &sub)
{
    int count = 0;
    for (int i = sub.begin; i < sub.end; ++i)
        count += path.elementAt(i).type != QPainterPath::CurveToDataElement;
    return count;
}

} // namespace

int segmentCount(const QPainterPath &path)
{
    return segmentsOf(path, {0, path.elementCount()});
}

double drawnLength(const QPainterPath &path, const QTransform &toDrawn)
{
    const double tolerance = flatteningToleranceFor(path, toDrawn);
    double length = 0;
    Points points;
    for (const SubPath &sub : subPathsOf(path)) {
        flatten(path, sub, toDrawn, tolerance, points);
        for (int i = 1; i < points.size(); ++i) {
            const QPointF step = points.at(i) - points.at(i - 1);
            length += std::hypot(step.x(), step.y());
        }
    }
    return length;
}

QPainterPath simplified(const QPainterPath &path, const QTransform &toDrawn, double tolerance)
{
    bool invertible = false;
    const QTransform fromDrawn = toDrawn.inverted(&invertible);
    if (!invertible)
        return path;
    const double flattening = flatteningToleranceFor(path, toDrawn);
    const QVector<SubPath> subPaths = subPathsOf(path);
    // Each sub-path's kept points as drawn; none where it stays as written.
    QVector<Points> kept(subPaths.size());
    int elements = 0;
    bool anyThinned = false;
    Points points;
    for (int sub = 0; sub < subPaths.size(); ++sub) {
        flatten(path, subPaths.at(sub), toDrawn, flattening, points);
        Points thinnedPoints = thinned(points, tolerance);
        if (thinnedPoints.size() >= segmentsOf(path, subPaths.at(sub))) {
            elements += subPaths.at(sub).end - subPaths.at(sub).begin;
            continue;
        }
        elements += thinnedPoints.size();
        kept[sub] = std::move(thinnedPoints);
        anyThinned = true;
    }
    if (!anyThinned)
        return path;

    QPainterPath result;
    result.setFillRule(path.fillRule());
    result.reserve(elements);
    for (int sub = 0; sub < subPaths.size(); ++sub) {
        const Points &drawn = kept.at(sub);
        if (drawn.isEmpty()) {
            copyElements(path, subPaths.at(sub), result);
            continue;
        }
        result.moveTo(fromDrawn.map(drawn.first()));
        for (int i = 1; i < drawn.size(); ++i)
            result.lineTo(fromDrawn.map(drawn.at(i)));
    }
    return result;
}

} // namespace OutlineSimplifier
