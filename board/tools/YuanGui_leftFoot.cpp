/*
 * Draws the needle leg as two overlapping outlines and stops presses, drags and touches on it from
 * going further. downShape is both the lower painted layer and the hit area; upShape is painted
 * over it, so the order in paint decides where the needle colour stays visible. Both outlines
 * start from the leg's top left corner and pass their lengths through adapt, so they scale
 * together.
 */
#include "tools/YuanGui_leftFoot.h"

#include "tools/CompassGeometry.h"
#include "tools/TeachingToolRules.h"

#include <QEvent>
#include <QPainter>

using TeachingToolRules::adapt;

YuanGui_leftFoot::YuanGui_leftFoot()
    : CompassPart(QStringLiteral("YuanGui_leftFoot"))
    , m_leg(0, 0, adapt(CompassGeometry::LegWidth), adapt(CompassGeometry::LegLength))
{
}

QRectF YuanGui_leftFoot::boundingRect() const
{
    return m_leg;
}

QPainterPath YuanGui_leftFoot::shape() const
{
    return downShape();
}

QPainterPath YuanGui_leftFoot::downShape() const
{
    const int w = adapt(CompassGeometry::LegWidth);
    const int l = adapt(CompassGeometry::LegLength);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, l);
    // The left edge ends adapt(36) above the right one, so the cut slopes down to the leg's point
    // at (w, l), the lower right corner.
    path.lineTo(0, l - adapt(36));
    path.closeSubpath();
    return path;
}

QPainterPath YuanGui_leftFoot::upShape() const
{
    const int w = adapt(CompassGeometry::LegWidth);
    const int l = adapt(CompassGeometry::LegLength);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, l - adapt(12));
    path.quadTo(adapt(5), l - adapt(12) + adapt(2), 0, l - adapt(25));
    path.closeSubpath();
    return path;
}

void YuanGui_leftFoot::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(CompassGeometry::needleColor());
    painter->drawPath(downShape());
    painter->setBrush(CompassGeometry::bodyColor());
    painter->drawPath(upShape());
    painter->setPen(Qt::darkGray);
    const int w = adapt(CompassGeometry::LegWidth);
    painter->drawLine(w, 0, w, adapt(CompassGeometry::LegLength) - adapt(12));
}

bool YuanGui_leftFoot::sceneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Returning true without calling the base leaves the event accepted, so Qt does not offer
        // the press to items below.
        return true;
    default:
        return CompassPart::sceneEvent(event);
    }
}
