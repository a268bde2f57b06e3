#include "geometry/PathOutline.h"

#include <algorithm>
#include <cmath>

namespace {
// The stroker offsets curves by approximation: a pixel beyond the reach of
// the width covers that.
constexpr double ApproximationMargin = 1.0;

// The box of the points first to last, touching edges counting as meeting.
struct Box
{
    double left, top, right, bottom;

    explicit Box(QPointF const &point)
        : left(point.x())
        , top(point.y())
        , right(point.x())
        , bottom(point.y())
    {
    }
    void add(QPointF const &point)
    {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    bool meets(QRectF const &area) const
    {
        return left <= area.right() && area.left() <= right && top <= area.bottom() && area.top() <= bottom;
    }
};

QPointF pointOf(QPainterPath::Element const &element)
{
    return QPointF(element.x, element.y);
}
} // namespace

bool outlineMayMeet(const QPainterPath &path, double width, const QRectF &area)
{
    // The stroker draws a width of zero or less one pixel wide; its square
    // caps reach half the width to their corners.
    const double reach = std::max(width, 1.0) / 2 * std::sqrt(2.0) + ApproximationMargin;
    const QRectF target = area.normalized().adjusted(-reach, -reach, reach, reach);
    // A segment, a curve included, lies within the box of its points, and
    // the outline within reach of its segments.
    QPointF start;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        Box box(pointOf(element));
        if (element.type != QPainterPath::MoveToElement)
            box.add(start);
        if (element.type == QPainterPath::CurveToElement) {
            while (i + 1 < count && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement)
                box.add(pointOf(path.elementAt(++i)));
        }
        start = pointOf(path.elementAt(i));
        if (box.meets(target))
            return true;
    }
    return false;
}
