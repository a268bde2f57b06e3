/*
 * Gives widgets inside graphics proxies a common touch handling: prepare makes them receive touch
 * events, and follow sorts each event into a step for the caller. Accepting the begin is what
 * makes Qt deliver the rest of the sequence.
 */
#include "ProxyTouch.h"

#include <QTouchEvent>
#include <QWidget>

namespace ProxyTouch {

void prepare(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
    widget->setPalette(palette);
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->setMouseTracking(true);
}

Step follow(QEvent *event, QPoint &endPoint)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        event->accept();
        return Step::Kept;
    case QEvent::TouchEnd: {
        event->accept();
        const auto &points = static_cast<QTouchEvent *>(event)->touchPoints();
        // Without a point there is no place to act on, so endPoint stays as it was.
        if (points.isEmpty())
            return Step::Kept;
        endPoint = points.first().pos().toPoint();
        return Step::Ended;
    }
    default:
        return Step::NotTouch;
    }
}

} // namespace ProxyTouch
