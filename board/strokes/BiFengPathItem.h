#pragma once

#include "strokes/PathItem.h"

// One tip piece of a brush stroke (CustomPathItem), linked to the piece
// before it (another tip piece, or the brush stroke itself for the first) and
// to the piece after it. Moving a loose piece moves its neighbours with it.
class BiFengPathItem : public PathItem
{
public:
    BiFengPathItem() = default;

    int type() const override;
    void drawFinish() override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void rotate(double angle, const QPointF &center, bool isRecord) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The current path stroked at the pen's full width.
    void updateOuterShapePathAndBound() override;

    void setPen(const QPen &pen) { m_pen = pen; }
    void setLastItem(PathItem *item, bool) { m_lastItem = item; }
    void setNextItem(BiFengPathItem *item, bool) { m_nextItem = item; }
    PathItem *lastItem() const { return m_lastItem; }
    BiFengPathItem *nextItem() const { return m_nextItem; }
    QPointF getFirstPos() const;
    QPointF getLastPos() const;
    void onBorderColorChanged(const QColor &color);
    double getShapeOuterWidth() const;

    // This piece alone; the pieces before it; this piece and the ones after.
    void localMove(double dx, double dy, bool isRecord);
    void lastMove(double dx, double dy, bool isRecord);
    void nextMove(double dx, double dy, bool isRecord);

private:
    PathItem *m_lastItem = nullptr;
    BiFengPathItem *m_nextItem = nullptr;
};
