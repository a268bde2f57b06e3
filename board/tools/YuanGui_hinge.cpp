/*
 * Draws the head of the compass, a close button above a move handle, and reports what the user
 * does with them through signals. Mouse and touch share press(): a hit on the handle sets
 * m_pressed, a hit on the button sends the close message. While m_pressed is set, moves are sent
 * on as screen distances, and a release clears it. The part does not shift itself here; that is
 * left to whoever receives the message.
 */
#include "tools/YuanGui_hinge.h"

#include "tools/CompassGeometry.h"
#include "tools/TeachingToolRules.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

using TeachingToolRules::adapt;

namespace {
const QColor RingColor(0x9C, 0x9D, 0xA1);
} // namespace

YuanGui_hinge::YuanGui_hinge()
    : CompassPart(QStringLiteral("YuanGui_hinge"))
    , m_bounds(0, 0, adapt(CompassGeometry::HingeBoxWidth), adapt(CompassGeometry::HeadHeight))
    , m_headRect(0, adapt(CompassGeometry::HingeBoxY), adapt(CompassGeometry::HingeBoxWidth),
                 adapt(CompassGeometry::HingeBoxHeight))
    , m_closeSquare(adapt(11), 0, adapt(50), adapt(50))
{
}

QRectF YuanGui_hinge::boundingRect() const
{
    return m_bounds;
}

// m_knob is filled by paint(), so before the first paint the shape consists of the head and the
// close circle alone. The whole head rectangle belongs to the shape, although only the circle
// inside it starts a drag.
QPainterPath YuanGui_hinge::shape() const
{
    QPainterPath path = m_knob;
    path.addRect(m_headRect);
    const int r = adapt(CompassGeometry::HandleRadius);
    path.addEllipse(m_closeSquare.center(), r, r);
    return path;
}

// The outline ends on its starting point, so it needs no closing step. The curve's control point
// lies 4 design pixels above its ends, which gives the top a slight bulge.
QPainterPath YuanGui_hinge::knobPath() const
{
    QPainterPath path;
    path.moveTo(adapt(24), adapt(56));
    path.lineTo(adapt(24), adapt(80));
    path.lineTo(adapt(31), adapt(80));
    path.lineTo(adapt(31), adapt(90));
    path.lineTo(adapt(41), adapt(90));
    path.lineTo(adapt(41), adapt(80));
    path.lineTo(adapt(47), adapt(80));
    path.lineTo(adapt(47), adapt(56));
    path.quadTo(adapt(35), adapt(52), adapt(24), adapt(56));
    return path;
}

void YuanGui_hinge::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const int r = adapt(CompassGeometry::HandleRadius);

    // The close button.
    painter->setPen(QPen(CompassGeometry::headColor(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(m_closeSquare.center(), r, r);
    const QRectF &c = m_closeSquare;
    // Insets the cross by 27 percent on each side in whole pixels; a square of 50 gives 1350 / 100
    // = 13.
    const int kx = int(c.width()) * 27 / 100;
    const int ky = int(c.height()) * 27 / 100;
    painter->drawLine(QPointF(c.x() + kx, c.y() + ky), QPointF(c.x() + c.width() - kx, c.y() + c.height() - ky));
    painter->drawLine(QPointF(c.x() + kx, c.y() + c.height() - ky), QPointF(c.x() + c.width() - kx, c.y() + ky));

    // The knob above the head.
    m_knob = knobPath();
    painter->setPen(Qt::NoPen);
    painter->setBrush(CompassGeometry::bodyColor());
    painter->drawPath(m_knob);

    // The move handle with its ring and four-way arrow.
    painter->setBrush(CompassGeometry::headColor());
    painter->drawRoundedRect(m_headRect, adapt(20), adapt(20));
    painter->setPen(QPen(RingColor, adapt(2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(m_headRect.center(), r, r);

    const qreal tip = adapt(20);
    const qreal barb = adapt(14);
    const qreal side = adapt(6);
    // One unbroken line draws a whole double arrow: the upper triangle, the stem from (0, -tip) to
    // (0, tip), then the lower triangle. Drawing it again after a quarter turn adds the left and
    // right arrows.
    const QPointF arrow[] = {{0, -tip}, {-side, -barb}, {side, -barb}, {0, -tip},
                             {0, tip},  {-side, barb},  {side, barb},  {0, tip}};
    painter->setPen(QPen(CompassGeometry::bodyColor(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->save();
    painter->translate(m_headRect.center());
    painter->drawPolyline(arrow, 8);
    painter->rotate(90);
    painter->drawPolyline(arrow, 8);
    painter->restore();
}

// The distance is measured to the centre and the limit itself counts, so the active area is the
// drawn circle, not the square around it.
bool YuanGui_hinge::nearCentre(QPointF pos, QRectF const &rect) const
{
    return QLineF(pos, rect.center()).length() <= adapt(CompassGeometry::HandleRadius);
}

// The close button leaves m_pressed unset, so moving on after pressing it sends no move messages.
void YuanGui_hinge::press(QPointF pos)
{
    if (nearCentre(pos, m_headRect))
        m_pressed = true;
    else if (nearCentre(pos, m_closeSquare))
        emit sendCloseMessage();
}

void YuanGui_hinge::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    press(event->pos());
}

void YuanGui_hinge::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Screen positions are used because item coordinates would shift along with the part once it
    // follows the drag. Each message holds only the step since the last event, so the receiver has
    // to add them up.
    if (m_pressed)
        emit sendMoveMessage(event->screenPos() - event->lastScreenPos());
}

void YuanGui_hinge::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_pressed = false;
}

void YuanGui_hinge::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    const bool active = nearCentre(event->pos(), m_headRect) || nearCentre(event->pos(), m_closeSquare);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Touch events taken by the tracker end here and do not reach the base class. Everything else must
// be passed on, because the base handler is what delivers mouse and hover events to the methods
// above.
bool YuanGui_hinge::sceneEvent(QEvent *event)
{
    const bool touch =
        m_touch.handle(event, [this](ToolTouchTracker::Phase phase, QTouchEvent::TouchPoint const &point) {
            switch (phase) {
            case ToolTouchTracker::Phase::Press:
                press(point.pos());
                break;
            case ToolTouchTracker::Phase::Move:
                if (m_pressed)
                    emit sendMoveMessage(point.screenPos() - point.lastScreenPos());
                break;
            case ToolTouchTracker::Phase::Release:
                m_pressed = false;
                break;
            }
        });
    return touch || CompassPart::sceneEvent(event);
}
