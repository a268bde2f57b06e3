#pragma once

#include "tools/FlatTeachingTool.h"
#include "tools/SetSquareLayout.h"

#include <QPolygonF>
#include <QRect>

// What both set squares share: a right-angled triangle with a millimetre
// scale along its three edges and three round icons. Drag along an edge to
// draw a straight line, the inner triangle to move it, the rotate icon to
// turn it about its right-angle corner, the stretch icon to enlarge it
// (never below its first size), the close icon to remove it. Its hit areas
// are laid out at every paint, so nothing is hit before the first paint.
class SetSquareItem : public FlatTeachingTool
{
    Q_OBJECT
public:
    // Hit flags: edge bands combine in the low four bits.
    enum HitFlag {
        HitHypotenuse = 0x1,
        HitBottom = 0x2,
        HitVertical = 0x4,
        EdgeMask = 0xF,
        HitStretch = 0x10,
        HitClose = 0x20,
        HitRotate = 0x40,
        HitMove = 0x80
    };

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

    // The edge part of the hit test; true when an edge band was hit.
    bool getMousePos(QPoint p);
    QPointF getpoint(QPointF a, QPointF b, QPointF p) const;
    int adapt(int n) const;
    QPainterPath outDrawArea() const;
    QPainterPath inDrawArea() const;

    int hitFlags() const { return m_hitFlags; }
    QRect rect() const { return m_rect; }
    // Ticks on the vertical, bottom and hypotenuse edges.
    int verticalTicks() const;
    int bottomTicks() const;
    int hypotenuseTicks() const;
    // Length of tick i in pixels.
    int tickLength(int i) const;

signals:
    void refresh();

protected:
    SetSquareItem(QString const &name, QSize designSize);

    Icon iconUnderPointer() const override;
    QPainterPath dragGlyph(QRect const &icon) const override;

    virtual SetSquareLayout layout(QRect const &r) const = 0;
    // How far the hypotenuse line lies outside the edge for a pen width.
    virtual QPointF hypotenuseShift(int penWidth) const = 0;
    // Whether a stretch by d pixels up keeps the first size, and the width then.
    virtual bool stretchKeepsSize(double d) const = 0;
    virtual int stretchedWidth(double d) const = 0;
    // The stretch glyph in 1/50 of the icon: two triangles and the stem between.
    virtual QPolygonF stretchGlyph() const = 0;
    virtual void emitLine(QPointF start, QPointF end) = 0;
    virtual void emitLineFinished(QPointF start, QPointF end) = 0;
    virtual void emitClose() = 0;

    int m_widthAtStretch = 0;
    int m_heightAtStretch = 0;

private:
    void placeAreas();
    void paintTicks(QPainter *painter) const;
    // The line points for an item position, in item coordinates.
    QPointF verticalPoint(QPointF pos, int penWidth) const;
    QPointF bottomPoint(QPointF pos, int penWidth) const;
    QPointF hypotenusePoint(QPointF pos, int penWidth) const;
    // Draws along the edge of flag for the item position: readout and preview.
    void drawAlong(int edge, QPointF pos);
    QPointF lineEnd(int edge, QPointF pos) const;
    QPointF lineStart(int edge) const;
    void chooseEdge(QPointF pos);

    QRect m_rect;
    QRect m_rectAtStretch;
    QRect m_bottomBand;
    QRect m_verticalBand;
    QPolygon m_hypotenuseBand;
    QPolygon m_moveArea;
    float m_step;
    QPointF m_pressPosition;
    QPointF m_verticalStart;
    QPointF m_bottomStart;
    QPointF m_hypotenuseStart;
    QPointF m_hypotenuseEnd;
    QPointF m_pressPoint;
    int m_hitFlags = 0;
    int m_undecidedMoves = 0;
};
