#pragma once

#include "canvas/BaseGraphicsItem.h"

class YuanGui_hinge;
class YuanGui_leftFoot;
class YuanGui_rightFoot;

// The compass: a needle leg and a pen leg hanging from a head. It paints
// nothing and takes no input itself; its three parts do and report their
// gestures to it. Dragging the grip opens it (one degree per 4 design px),
// dragging the head moves it, and dragging the pen point turns it about the
// needle while the scene shows the arc the pen point traces.
class CustomItem_YuanGui : public BaseGraphicsItem
{
    Q_OBJECT
public:
    CustomItem_YuanGui();

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void onPropertyChanged() override {}
    void onShapeChanged() override {}

    // Opens or closes by the horizontal travel from prev to cur (pen-leg
    // coordinates).
    void mouseDraw(QPointF cur, QPointF prev);
    // Turns by the angle from prev to cur about the needle (scene points).
    void mouseRotate(QPointF cur, QPointF prev);
    // The signed angle in degrees from prev to cur about centre; false when it
    // cannot be formed.
    static bool getRotate(QPointF centre, QPointF cur, QPointF prev, double *degrees);
    // The hinge point for the current opening.
    QPointF getMoveCenter() const;

    float opening() const { return m_opening; }
    double committedTurn() const { return m_committedRotation; }
    double sweep() const { return m_sweep; }
    // The radius the pen point draws.
    double radius() const;
    QRectF hingeRect() const { return m_hingeRect; }
    YuanGui_leftFoot *needleLeg() const { return m_leftFoot; }
    YuanGui_rightFoot *penLeg() const { return m_rightFoot; }
    YuanGui_hinge *head() const { return m_hinge; }

signals:
    void sendarc51(QPointF centre, double radius, double startAngle, double sweep);
    void sendarc52(QPointF centre, double radius, double startAngle, double sweep);
    void deleteitem5(BaseGraphicsItem *item);
    void sendrotate5(int angle);

private:
    void connectInit();
    void startTurn();
    void finishTurn();
    void moveByOffset(QPointF offset);
    void close();

    YuanGui_leftFoot *m_leftFoot;
    YuanGui_rightFoot *m_rightFoot;
    YuanGui_hinge *m_hinge;
    QRectF m_hingeRect;
    double m_committedRotation = 0;
    float m_opening;
    double m_sweep = 0;
};
