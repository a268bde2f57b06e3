#pragma once

#include "tools/FlatTeachingTool.h"

#include <QRect>
#include <QRectF>

// The protractor: a translucent half disc with a degree scale numbered both
// ways and two arms turning about its centre that read the angle between
// them. Drag the disc to move it, the rotate icon to turn it, the resize
// icon to make it larger or smaller (never below its first size), and the
// arm ends to measure. It draws nothing on the page.
class CustomItem_LiangJiaoQi : public FlatTeachingTool
{
    Q_OBJECT
public:
    enum HitArea { HitClose = 1, HitRotate = 2, HitResize = 3, HitMove = 4, HitArm1 = 5, HitArm2 = 6, HitNothing = 7 };

    CustomItem_LiangJiaoQi();

    QPainterPath shape() const override;
    // The same outline as shape().
    QPainterPath test() const { return shape(); }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void pressEvent(QPointF pos, QPointF scenePos) override;
    void moveEvent(QPointF pos, QPointF scenePos) override;
    void releaseEvent(QPointF pos, QPointF scenePos) override;
    void getRectStyle(QPoint p) override;
    QString readoutText() const override;
    bool reshapesWhilePressed() const override;

    // The arm steps of arm 1 and arm 2, and putting each arm's end at the
    // arm length in the direction of its angle.
    void getrotate2(QPointF c, QPointF p, QPointF q);
    void getrotate4(QPointF c, QPointF p, QPointF q);
    void getrotate3();
    void getrotate5();
    int adapt(int n) const;

    // The half-disc fills.
    QPainterPath outDrawArea() const;
    QPainterPath inDrawArea1() const;
    QPainterPath inDrawArea2() const;
    QPainterPath inDrawArea3() const;
    QPainterPath inDrawArea4() const;

    int hitArea() const { return m_hitArea; }
    QRectF frame() const { return m_frame; }
    QRectF discSquare() const { return m_disc; }
    // The centre (the frame's bottom middle) in item coordinates.
    QPointF centre() const;
    int arm1Angle() const { return m_arm1Angle; }
    int arm2Angle() const { return m_arm2Angle; }
    QPointF arm1End() const { return m_arm1End; }
    QPointF arm2End() const { return m_arm2End; }

protected:
    Icon iconUnderPointer() const override;
    QPainterPath dragGlyph(QRect const &icon) const override;

signals:
    void deleteitem4(BaseGraphicsItem *item);
    void refresh();

private:
    void armStep(int &baseAngle, int &angle, QPointF &end, QPointF c, QPointF p, QPointF q);
    void putArmEnd(int angle, QPointF &end);
    double armLength() const;
    QPainterPath halfDisc(QRectF const &square) const;
    void paintScale(QPainter *painter) const;

    QRectF m_frame;
    QRectF m_disc;
    QRectF m_frameAtPress;
    QRect m_arm1Handle;
    QRect m_arm2Handle;
    QPointF m_pressPoint;
    QPointF m_posAtPress;
    QPointF m_arm1End;
    QPointF m_arm2End;
    int m_hitArea = HitNothing;
    int m_arm1BaseAngle = -30;
    int m_arm1Angle = -30;
    int m_arm2BaseAngle = 0;
    int m_arm2Angle = 0;
    int m_widthAtPress = 0;
    int m_heightAtPress = 0;
};
