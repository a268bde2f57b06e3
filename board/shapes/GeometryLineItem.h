#pragma once

#include "canvas/BaseGraphicsItem.h"

// The board's open line: a polyline through its points with an open head at
// its end ("arrow"), at both ends of its first segment ("doubleArrow") or
// none ("line" and any other name). Restyled through its border colour,
// width and line style; it has no fill.
class GeometryLineItem : public BaseGraphicsItem
{
public:
    explicit GeometryLineItem(const QString &name);

    int type() const override;
    // The line widened to its pen (at least a finger's band), so a straight
    // line can be hit by a click.
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void setDataList(const QList<QPointF> &points) override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onSelectedChanged(bool selected) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString onBorderColorChanged(const QString &color);
    // Returns the previous width exactly, for the undo record.
    double onBorderSizeChanged(double width);
    QString onBorderTypeChanged(const QString &style);
    bool restoreBorderColor(const QString &colorText) override;
    bool restoreBorderStyle(const QString &style) override;
    bool restoreBorderWidth(double width) override;

    // Head on the last segment; its barbs are factor x 8 design pixels long.
    QPainterPath getArrow(int factor) const;
    // Heads at both ends of the first segment, factor x 5 design pixels long.
    QPainterPath getDoubleArrow(int factor) const;

    QPainterPath drawnPath() const { return m_drawPath; }

private:
    void updatePaintBounds();

    QPainterPath m_drawPath;
    QRectF m_paintBounds;
};
