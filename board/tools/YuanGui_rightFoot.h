#pragma once

#include "tools/CompassPart.h"
#include "tools/ToolTouchTracker.h"

#include <QPainterPath>

// The compass's pen leg with its holder, red pen point and grip. Dragging
// the pen point turns the compass about its needle; dragging the grip opens
// or closes it. The leg only reports the gestures; the compass acts on them.
// Its hit areas are laid out at every paint.
class YuanGui_rightFoot : public CompassPart
{
    Q_OBJECT
public:
    enum Gesture { NoGesture = 0, Turning = 1, Opening = 2 };

    YuanGui_rightFoot();

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QPainterPath downShape() const;
    // The pen point and the grip in leg coordinates, as last painted.
    QPainterPath penPointArea() const { return m_penPointArea; }
    QPainterPath gripArea() const { return m_gripArea; }

signals:
    void sendDragPressMessage(QPointF pos);
    void sendDragMoveMessage(QPointF pos, QPointF lastPos);
    void sendDragReleaseMessage(QPointF pos);
    void sendRotatePressMessage();
    void sendRotateMoveMessage(QPointF scenePos, QPointF lastScenePos);
    void sendRotateReleaseMessage();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    void press(QPointF pos);
    void move(QPointF pos, QPointF lastPos, QPointF scenePos, QPointF lastScenePos);
    void release(QPointF pos);
    // Holder coordinates to leg coordinates.
    QTransform holderToLeg() const;
    QPainterPath holderPath() const;
    QPainterPath penPointPath() const;
    QPainterPath nibPath() const;
    QPainterPath gripPath() const;

    QRectF m_leg;
    QPainterPath m_penPoint;
    QPainterPath m_grip;
    QPainterPath m_gripArea;
    QPainterPath m_penPointArea;
    QPainterPath m_legArea;
    QPainterPath m_holderArea;
    bool m_pressed = false;
    int m_gesture = NoGesture;
    ToolTouchTracker m_touch;
};
