/*
 * Declares a part whose pointer input enters through the mouse overrides or, for touch, sceneEvent
 * with m_touch, and whose results leave as two signals. The part holds no pointer to the compass,
 * so whoever owns it must connect both signals for a drag or a close to have any effect. headRect
 * and closeSquare return copies, so callers can read the layout but not change it.
 */
#pragma once

#include "tools/CompassPart.h"
#include "tools/ToolTouchTracker.h"

#include <QPainterPath>

// The compass's head: a move handle that reports each pointer step as a
// screen offset, and a close button above it.
class YuanGui_hinge : public CompassPart
{
    Q_OBJECT
public:
    YuanGui_hinge();

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QRectF headRect() const { return m_headRect; }
    QRectF closeSquare() const { return m_closeSquare; }

signals:
    void sendMoveMessage(QPointF offset);
    void sendCloseMessage();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    void press(QPointF pos);
    bool nearCentre(QPointF pos, QRectF const &rect) const;
    QPainterPath knobPath() const;

    QRectF m_bounds;
    QRectF m_headRect;
    QRectF m_closeSquare;
    QPainterPath m_knob;
    bool m_pressed = false;
    ToolTouchTracker m_touch;
};
