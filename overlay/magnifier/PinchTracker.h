#pragma once

#include <QHash>
#include <QPointF>
#include <QRect>
#include <QTouchEvent>

namespace LibMagnifier {

// The lens window's touch bookkeeping: the first two fingers of a touch
// sequence, whether two are down (the lens then stops following the finger),
// whether both began inside the lens (only then does a pinch zoom), and the
// pinch scale at the last zoom step. The pinch scale is the fingers' distance
// over their distance when the second one came down.
class PinchTracker
{
public:
    enum class ZoomStep { None, In, Out };

    // A new touch sequence: no pinch yet, then the begin's points are recorded.
    void begin(QList<QTouchEvent::TouchPoint> const &points, QRect const &lens);
    // Records new fingers and follows the recorded ones; answers the zoom step
    // the pinch makes.
    ZoomStep update(QList<QTouchEvent::TouchPoint> const &points, QRect const &lens);
    // The sequence is over: everything is forgotten.
    void end();

    bool touching() const { return m_touching; }

private:
    struct TouchPnData
    {
        int id;
        QPointF start;
        QPointF current;
    };

    void record(QList<QTouchEvent::TouchPoint> const &points, QRect const &lens);
    // Spreading by 0.6 since the last step zooms in, falling by more than a
    // fifth of it zooms out.
    ZoomStep scaled(double totalScale);

    QHash<int, TouchPnData> m_points;
    bool m_touching = false;
    bool m_pinchAllowed = false;
    double m_lastScale = 0.0;
    double m_baseScale = 0.0;
};

} // namespace LibMagnifier
