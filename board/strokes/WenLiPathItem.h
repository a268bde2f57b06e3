/*
 * Declares a stroke that is either a line through its points or, with a single point, a filled
 * dot, both painted from the brush of one texture pen.
 */
#pragma once

#include "strokes/PathItem.h"

#include <QBrush>
#include <QPen>

// An older texture stroke: the points joined by straight lines, painted with
// the pen's picture as a texture brush.
class WenLiPathItem : public PathItem
{
public:
    WenLiPathItem();

    int type() const override;
    QRectF boundingRect() const override;
    void drawFinish() override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void rotate(double angle, const QPointF &center, bool isRecord) override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onPropertyChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setStyle(const DrawPenStyle &style) override;
    void PntListChanged() override;

    bool isDot() const { return m_dot; }
    QPen texturePen() const { return m_texturePen; }

private:
    QPixmap m_texture;
    // The last point joined to the path, set from the second point on.
    QPointF m_lastPoint;
    QBrush m_textureBrush;
    QPen m_texturePen;
    // Set while the stroke has a single point; makes paint fill the path instead of stroking it.
    bool m_dot = false;
};
