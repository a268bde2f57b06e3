#pragma once

#include <QPoint>

class QEvent;
class QWidget;

// Touch handling of the widgets that sit in graphics proxies on the nested
// scene (the item tool bar and its panels): they keep a touch sequence by
// accepting its begin and updates and act once, where its first point ends.
namespace ProxyTouch {

enum class Step {
    NotTouch, // not a touch event: the widget's base class handles it
    Kept,     // touch begin or update: accepted, nothing to do
    Ended,    // touch end: act at the end point, then consume
};

// Readies a widget for a proxy: a transparent background (only its frame
// paints), touch events and mouse tracking.
void prepare(QWidget *widget);

// The step of this event; at Ended, endPoint is the first touch point in the
// widget's coordinates, rounded.
Step follow(QEvent *event, QPoint &endPoint);

// Touch handling in one call: true for a touch event, which the widget then
// consumes; at the touch end onEnd runs with the end point.
template <typename OnEnd> bool handle(QEvent *event, OnEnd onEnd)
{
    QPoint end;
    const Step step = follow(event, end);
    if (step == Step::Ended)
        onEnd(end);
    return step != Step::NotTouch;
}

} // namespace ProxyTouch
