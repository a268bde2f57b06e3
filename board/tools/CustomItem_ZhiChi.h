#pragma once

#include "tools/FlatTeachingTool.h"

#include <QRect>

// The straight ruler: a grey bar with a millimetre scale along its top
// edge. Drag the body to move it, the rotate icon to turn it about the left
// end of the edge, the stretch icon to make it longer or shorter, and along
// the band above the edge to draw a straight line; it reads the line's
// length or its own angle.
class CustomItem_ZhiChi : public FlatTeachingTool
{
    Q_OBJECT
public:
    // What lies under the pointer.
    enum HitArea { HitClose = 1, HitRotate = 2, HitStretch = 3, HitEdge = 4, HitMove = 5, HitNothing = 6 };

    CustomItem_ZhiChi();

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void pressEvent(QPointF pos, QPointF scenePos) override;
    void moveEvent(QPointF pos, QPointF scenePos) override;
    void releaseEvent(QPointF pos, QPointF scenePos) override;
    void getRectStyle(QPoint p) override;
    QString readoutText() const override;

    QPainterPath getCalibrationrect() const;
    QPointF getpoint(QPointF a, QPointF b, QPointF p) const;
    int adapt(int n) const;

    int hitArea() const { return m_hitArea; }
    QRect body() const { return m_body; }
    // Ticks of the scale: one per millimetre.
    int tickCount() const;

protected:
    Icon iconUnderPointer() const override;
    QPainterPath dragGlyph(QRect const &icon) const override;

signals:
    void sendline11(QPointF start, QPointF end);
    void sendline12(QPointF start, QPointF end);
    void deleteitem(BaseGraphicsItem *item);
    void sendrotate(int angle);

private:
    int width() const { return m_body.width(); }
    int height() const { return m_body.height(); }
    // The point on the drawing line for an item position, half the pen width
    // above the edge, in scene coordinates.
    QPointF edgeLinePoint(QPointF pos) const;
    QPointF rotationCentre() const;

    QRect m_body;
    QRect m_edgeBand;
    QRect m_moveArea;
    float m_step;
    int m_hitArea = HitNothing;
    QPointF m_anchor;
    QPointF m_edgePress;
    QPointF m_lineEnd;
    QPointF m_posAtPress;
    int m_scaleDepth;
    int m_edgeMargin;
    int m_iconSize;
    int m_cornerRadius;
};
