/*
 * Draws the pen leg with its tilted holder and turns presses on two of its regions into gesture
 * signals. paint builds the outlines, maps the holder's parts into leg coordinates and stores them
 * as hit areas; shape, press and the hover cursor read those, so they find empty areas until a
 * first paint has run. Mouse events and touch points share press, move and release: the press
 * picks the gesture, later steps report under it, and the release clears it.
 */
#include "tools/YuanGui_rightFoot.h"

#include "tools/CompassGeometry.h"
#include "tools/TeachingToolRules.h"
#include "tools/TeachingToolStyle.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

using TeachingToolRules::adapt;

namespace {
// Qt's y axis points down and positive angles turn clockwise on screen, so a negative angle lifts
// the holder: its point (100, 0) lands about 50 right of and 87 above the leg's point.
constexpr double HolderAngle = -60; // the holder leaves the leg's point upward to the right
const QColor PenPointColor(255, 0, 0);
const QColor NibColor(70, 71, 73);
} // namespace

YuanGui_rightFoot::YuanGui_rightFoot()
    : CompassPart(QStringLiteral("YuanGui_rightFoot"))
    , m_leg(0, 0, adapt(CompassGeometry::PenLegWidth), adapt(CompassGeometry::LegLength))
{
}

QRectF YuanGui_rightFoot::boundingRect() const
{
    return m_leg;
}

QPainterPath YuanGui_rightFoot::shape() const
{
    QPainterPath path = m_legArea;
    path.addPath(m_holderArea);
    path.addPath(m_gripArea);
    return path;
}

QTransform YuanGui_rightFoot::holderToLeg() const
{
    QTransform transform;
    // QTransform applies the call made last to a point first, so a holder point is turned about
    // the holder's tip and then moved to the leg's point at (0, length). With the calls swapped,
    // the shift itself would be turned too.
    transform.translate(0, adapt(CompassGeometry::LegLength));
    transform.rotate(HolderAngle);
    return transform;
}

QPainterPath YuanGui_rightFoot::downShape() const
{
    const int w = adapt(CompassGeometry::LegWidth);
    const int l = adapt(CompassGeometry::LegLength);
    QPainterPath path;
    path.moveTo(0, 0);
    // The leg's point is the lower left corner here, and the cut rises by adapt(36) towards the
    // right edge. holderToLeg relies on the point being at x = 0.
    path.lineTo(0, l);
    path.lineTo(w, l - adapt(36));
    path.lineTo(w, 0);
    path.closeSubpath();
    return path;
}

QPainterPath YuanGui_rightFoot::holderPath() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The holder lies along its own x axis with its tip at the origin, which makes the tip the
    // pivot when holderToLeg turns it.
    path.moveTo(0, 0);
    path.quadTo(adapt(30), -adapt(16), adapt(47), -adapt(16));
    path.lineTo(adapt(217), -adapt(16));
    path.lineTo(adapt(217), adapt(16));
    path.lineTo(adapt(47), adapt(16));
    path.quadTo(adapt(30), adapt(16), 0, 0);
    return path;
}

QPainterPath YuanGui_rightFoot::penPointPath() const
{
    QPainterPath path;
    path.moveTo(0, 0);
    // Uses the same curves as the tip of holderPath up to adapt(47), so the pen point covers that
    // end of the holder exactly; change both together.
    path.quadTo(adapt(30), -adapt(16), adapt(47), -adapt(16));
    path.lineTo(adapt(47), adapt(16));
    path.quadTo(adapt(30), adapt(16), 0, 0);
    return path;
}

QPainterPath YuanGui_rightFoot::nibPath() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(adapt(10), -adapt(6));
    path.quadTo(adapt(30), -adapt(16), adapt(50), -adapt(18));
    path.lineTo(adapt(50), adapt(18));
    path.quadTo(adapt(30), adapt(18), adapt(10), adapt(6));
    return path;
}

QPainterPath YuanGui_rightFoot::gripPath() const
{
    QPainterPath path;
    path.moveTo(adapt(70), 0);
    path.lineTo(adapt(70), adapt(48));
    // Angle 180 is the middle of the rectangle's left side: in the numbers given to adapt, (70, 25
    // + 23) = (70, 48), where the line above ended. The positive sweep runs counterclockwise
    // through the bottom to (116, 48), giving the grip a round lower end.
    path.arcTo(QRectF(adapt(70), adapt(25), adapt(46), adapt(46)), 180, 180);
    path.lineTo(adapt(116), 0);
    return path;
}

void YuanGui_rightFoot::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    m_legArea = downShape();
    painter->setBrush(CompassGeometry::bodyColor());
    painter->drawPath(m_legArea);

    const QTransform toLeg = holderToLeg();
    painter->save();
    // Passing true combines the holder's transform with the current one; replacing it would lose
    // the item's own position and rotation.
    painter->setTransform(toLeg, true);

    const QPainterPath holder = holderPath();
    painter->setBrush(CompassGeometry::bodyColor());
    painter->drawPath(holder);
    // Drawing uses holder coordinates, but event positions arrive in the item's, so the hit area
    // has to be the mapped copy.
    m_holderArea = toLeg.map(holder);

    m_penPoint = penPointPath();
    painter->setBrush(PenPointColor);
    painter->drawPath(m_penPoint);
    m_penPointArea = toLeg.map(m_penPoint);

    painter->setBrush(NibColor);
    // The nib is painted over the pen point but stores no hit area; a press on it starts a turn
    // where it overlaps m_penPointArea.
    painter->drawPath(nibPath());

    m_grip = gripPath();
    painter->setBrush(CompassGeometry::bodyColor());
    painter->drawPath(m_grip);
    m_gripArea = toLeg.map(m_grip);

    QPainterPath groove;
    groove.moveTo(adapt(77), adapt(16));
    groove.lineTo(adapt(77), adapt(48));
    groove.arcTo(QRectF(adapt(77), adapt(30), adapt(32), adapt(32)), 180, 180);
    groove.lineTo(adapt(109), adapt(16));
    painter->setPen(QPen(CompassGeometry::needleColor(), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(groove);

    // The grip's double arrow.
    painter->translate(adapt(93), adapt(37));
    painter->setPen(QPen(TeachingToolStyle::glyphColor(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // One unbroken line of eight points: round the upper head and back to its tip, down the shaft,
    // then round the lower head.
    const QPointF arrow[] = {{0, -qreal(adapt(14))},
                             {-qreal(adapt(6)), -qreal(adapt(8))},
                             {qreal(adapt(6)), -qreal(adapt(8))},
                             {0, -qreal(adapt(14))},
                             {0, qreal(adapt(14))},
                             {-qreal(adapt(6)), qreal(adapt(8))},
                             {qreal(adapt(6)), qreal(adapt(8))},
                             {0, qreal(adapt(14))}};
    painter->drawPolyline(arrow, 8);
    painter->restore();
}

// Both the mouse and touch routes start here. The pen point is tested first and wins where the
// areas overlap; a press outside both sets m_pressed but picks no gesture, so after a normal
// release its moves report nothing.
void YuanGui_rightFoot::press(QPointF pos)
{
    m_pressed = true;
    if (m_penPointArea.contains(pos)) {
        m_gesture = Turning;
        emit sendRotatePressMessage();
    } else if (m_gripArea.contains(pos)) {
        m_gesture = Opening;
        emit sendDragPressMessage(pos);
    }
}

void YuanGui_rightFoot::move(QPointF pos, QPointF lastPos, QPointF scenePos, QPointF lastScenePos)
{
    if (!m_pressed)
        return;
    // Turning is reported in scene positions, which do not shift as the leg itself rotates;
    // opening uses the leg's own coordinates, like the press and release signals of that gesture.
    if (m_gesture == Turning)
        emit sendRotateMoveMessage(scenePos, lastScenePos);
    else if (m_gesture == Opening)
        emit sendDragMoveMessage(pos, lastPos);
}

void YuanGui_rightFoot::release(QPointF pos)
{
    if (!m_pressed)
        return;
    if (m_gesture == Turning)
        emit sendRotateReleaseMessage();
    else if (m_gesture == Opening)
        emit sendDragReleaseMessage(pos);
    // Reset only after the signal is sent, since the gesture decides which one goes out. Without
    // the reset, a later press outside both areas would carry on the old gesture.
    m_gesture = NoGesture;
    m_pressed = false;
}

void YuanGui_rightFoot::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The event stays accepted even when no gesture starts, so Qt sends the following moves and
    // the release to this leg.
    press(event->pos());
}

void YuanGui_rightFoot::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    move(event->pos(), event->lastPos(), event->scenePos(), event->lastScenePos());
}

void YuanGui_rightFoot::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    release(event->pos());
}

void YuanGui_rightFoot::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    const bool active = m_penPointArea.contains(event->pos()) || m_gripArea.contains(event->pos());
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool YuanGui_rightFoot::sceneEvent(QEvent *event)
{
    // An event the tracker reports as handled stops here; the rest go on to the base class.
    const bool touch =
        m_touch.handle(event, [this](ToolTouchTracker::Phase phase, QTouchEvent::TouchPoint const &point) {
            switch (phase) {
            case ToolTouchTracker::Phase::Press:
                press(point.pos());
                break;
            case ToolTouchTracker::Phase::Move:
                move(point.pos(), point.lastPos(), point.scenePos(), point.lastScenePos());
                break;
            case ToolTouchTracker::Phase::Release:
                release(point.pos());
                break;
            }
        });
    return touch || CompassPart::sceneEvent(event);
}
