#include "geometry/OutlineSimplifier.h"

#include "geometry/OutlineFitting.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace OutlineSimplifier {

namespace {

// Points closer than this to the last point kept, in pixels as drawn, add
// nothing a painter shows.
constexpr double PixelFraction = 0.25;

using SubPath = QVector<QPointF>;

// The end points of each sub-path's segments, in order.
QVector<SubPath> endPoints(const QPainterPath &path)
{
    QVector<SubPath> subPaths;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo() || subPaths.isEmpty())
            subPaths.append(SubPath());
        if (element.isCurveTo())
            i += 2; // its two data elements; the last is the curve's end
        const QPainterPath::Element end = path.elementAt(i);
        subPaths.last().append(QPointF(end.x, end.y));
    }
    return subPaths;
}

SubPath withoutNearPoints(const SubPath &points, const QPointF &factors)
{
    SubPath kept;
    kept.reserve(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const QPointF step = points.at(i) - (kept.isEmpty() ? points.at(i) : kept.last());
        const bool far =
            std::abs(step.x() * factors.x()) >= PixelFraction || std::abs(step.y() * factors.y()) >= PixelFraction;
        if (kept.isEmpty() || far || i == points.size() - 1)
            kept.append(points.at(i));
    }
    return kept;
}

SubPath everyNth(const SubPath &points, int stride)
{
    if (stride <= 1 || points.size() <= 2)
        return points;
    SubPath kept;
    kept.reserve(points.size() / stride + 2);
    for (int i = 0; i < points.size(); ++i) {
        if (i % stride == 0 || i == points.size() - 1)
            kept.append(points.at(i));
    }
    return kept;
}

int pointCount(const QVector<SubPath> &subPaths)
{
    int count = 0;
    for (const SubPath &points : subPaths)
        count += points.size();
    return count;
}

} // namespace

int segmentCount(const QPainterPath &path)
{
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).type != QPainterPath::CurveToDataElement;
    return count;
}

double travel(const QPainterPath &path)
{
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element to = path.elementAt(i);
        if (to.isMoveTo())
            continue;
        const QPainterPath::Element from = path.elementAt(i - 1);
        length += std::abs(to.x - from.x) + std::abs(to.y - from.y);
    }
    return length;
}

QPainterPath simplified(const QPainterPath &path, const QSizeF &drawn, int maxSegments)
{
    const int bound = std::max(2, maxSegments);
    const QPointF factors = OutlineFitting::scaleFactors(path.boundingRect(), drawn);
    QVector<SubPath> subPaths;
    for (const SubPath &points : endPoints(path))
        subPaths.append(withoutNearPoints(points, factors));

    // Two points a sub-path at least: past bound / 2 of them, every n-th.
    if (2 * subPaths.size() > bound) {
        const int stride = (2 * subPaths.size() + bound - 1) / bound;
        QVector<SubPath> kept;
        for (int i = 0; i < subPaths.size(); i += stride)
            kept.append(subPaths.at(i));
        subPaths = kept;
    }
    const int points = pointCount(subPaths);
    if (points > bound) {
        // Each sub-path keeps its last point and every n-th: at most
        // points / n + 2 a sub-path.
        const int room = std::max(1, bound - 2 * subPaths.size());
        const int stride = (points + room - 1) / room;
        for (SubPath &sub : subPaths)
            sub = everyNth(sub, stride);
    }

    QPainterPath result;
    result.setFillRule(path.fillRule());
    for (const SubPath &sub : qAsConst(subPaths)) {
        result.moveTo(sub.first());
        for (int i = 1; i < sub.size(); ++i)
            result.lineTo(sub.at(i));
    }
    return result;
}

} // namespace OutlineSimplifier
