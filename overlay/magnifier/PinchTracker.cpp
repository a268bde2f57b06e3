/*
 * Turns the touch points of one sequence into single zoom steps. Both begin() and update() go
 * through record(), which fixes the first two fingers and decides once whether they may pinch;
 * update() then hands the ratio of their distances to scaled(). The recorded points are cleared by
 * end() alone, so it has to come between two sequences.
 */
#include "PinchTracker.h"

#include "CommonUITool.h"
#include "MagnifierStyle.h"

#include <QLineF>

#include <cmath>

namespace LibMagnifier {

namespace {
constexpr int RecordedFingers = 2;

bool insideLens(QRect const &lens, QPointF const &point)
{
    return point.x() >= lens.left() && point.x() <= lens.right() && point.y() >= lens.top() &&
           point.y() <= lens.bottom();
}
} // namespace

void PinchTracker::begin(QList<QTouchEvent::TouchPoint> const &points, QRect const &lens)
{
    m_pinchAllowed = false;
    m_lastScale = 0.0;
    m_baseScale = 0.0;
    record(points, lens);
}

PinchTracker::ZoomStep PinchTracker::update(QList<QTouchEvent::TouchPoint> const &points, QRect const &lens)
{
    record(points, lens);
    for (QTouchEvent::TouchPoint const &point : points) {
        auto recorded = m_points.find(point.id());
        if (recorded != m_points.end())
            recorded->current = point.screenPos();
    }
    // Permission is given only with two points recorded, so stepping to the second entry below
    // stays in range. The hash order of the two does not matter for a distance.
    if (!m_pinchAllowed)
        return ZoomStep::None;
    const TouchPnData &first = m_points.begin().value();
    const TouchPnData &second = std::next(m_points.begin()).value();
    const double startDistance = QLineF(first.start, second.start).length();
    if (CommonUITool::IsEqualZero(startDistance))
        return ZoomStep::None;
    return scaled(QLineF(first.current, second.current).length() / startDistance);
}

void PinchTracker::end()
{
    m_touching = false;
    m_pinchAllowed = false;
    m_lastScale = 0.0;
    m_baseScale = 0.0;
    m_points.clear();
}

void PinchTracker::record(QList<QTouchEvent::TouchPoint> const &points, QRect const &lens)
{
    // With two fingers fixed nothing is decided again: a third finger, or a lens that has changed
    // since, leaves the permission as it is.
    if (m_points.size() >= RecordedFingers)
        return;
    for (QTouchEvent::TouchPoint const &point : points) {
        if (point.state() == Qt::TouchPointPressed && m_points.size() < RecordedFingers)
            m_points.insert(point.id(), TouchPnData{point.id(), point.screenPos(), point.screenPos()});
    }
    if (m_points.size() < RecordedFingers)
        return;
    m_touching = true;
    m_pinchAllowed = true;
    for (TouchPnData const &recorded : qAsConst(m_points)) {
        if (!insideLens(lens, recorded.start))
            m_pinchAllowed = false;
    }
}

PinchTracker::ZoomStep PinchTracker::scaled(double totalScale)
{
    // The first measurement only sets the base that later ones are compared with.
    if (CommonUITool::IsEqualZero(m_lastScale)) {
        m_baseScale = totalScale;
        m_lastScale = totalScale;
        return ZoomStep::None;
    }
    ZoomStep step = ZoomStep::None;
    // With the header's limits, going from a base of 1.0 to 1.7 zooms in and makes 1.7 the base;
    // falling to 1.3 is then 0.4 / 1.7, about 0.24, and zooms out.
    if (totalScale > m_lastScale) {
        if (totalScale - m_baseScale >= Style::PinchZoomInStep) {
            step = ZoomStep::In;
            m_baseScale = totalScale;
        }
    } else if (std::abs(totalScale - m_baseScale) / m_baseScale > Style::PinchZoomOutStep) {
        step = ZoomStep::Out;
        m_baseScale = totalScale;
    }
    m_lastScale = totalScale;
    return step;
}

} // namespace LibMagnifier
