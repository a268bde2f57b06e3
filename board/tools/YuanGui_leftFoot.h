#pragma once

#include "tools/CompassPart.h"

// The compass's needle leg. It turns about its point with half the opening
// and swallows every press on it, so a press there neither moves the
// compass nor reaches what lies below.
class YuanGui_leftFoot : public CompassPart
{
    Q_OBJECT
public:
    YuanGui_leftFoot();

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The strip cut obliquely to the point, and the body above the needle.
    QPainterPath downShape() const;
    QPainterPath upShape() const;

protected:
    bool sceneEvent(QEvent *event) override;

private:
    QRectF m_leg;
};
