#pragma once

#include <QEvent>
#include <QTouchEvent>

// The touch rule of the teaching tools: the first point of a touch begin
// drives the gesture to its end; every other finger is ignored.
class ToolTouchTracker
{
public:
    enum class Phase { Press, Move, Release };

    // For a touch begin, update or end: calls handler(phase, point) for the
    // tracked point and returns true (the tool takes the event). Any other
    // event: false, nothing called.
    template <typename Handler> bool handle(QEvent *event, Handler &&handler)
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd)
            return false;
        const QList<QTouchEvent::TouchPoint> points = static_cast<QTouchEvent *>(event)->touchPoints();
        if (type == QEvent::TouchBegin) {
            if (!points.isEmpty()) {
                m_pointId = points.first().id();
                handler(Phase::Press, points.first());
            }
            return true;
        }
        const Phase phase = type == QEvent::TouchUpdate ? Phase::Move : Phase::Release;
        for (QTouchEvent::TouchPoint const &point : points) {
            if (point.id() == m_pointId) {
                handler(phase, point);
                break;
            }
        }
        return true;
    }

private:
    int m_pointId = 0;
};
