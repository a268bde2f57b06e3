#pragma once

#include "canvas/BaseGraphicsItem.h"

class BPointItem;
class MyTextItem;

// Base of the brace and the bracket: an open outline drawn in the current
// rectangle whose curvature follows one control point. The control point
// keeps its relative height (the ratio) when the shape is moved or resized.
class ControlPointShapeItem : public BaseGraphicsItem
{
public:
    // The geometry rules of one kind of shape (see BraceBracketGeometry.h).
    struct Rules
    {
        QPainterPath (*outline)(const QRectF &, const QPointF &);
        QPointF (*handlePosition)(const QRectF &, double);
        double (*ratioOf)(const QRectF &, const QPointF &);
        double (*clampHandleY)(const QRectF &, double);
        double (*handleLineX)(const QRectF &);
    };

    ControlPointShapeItem(const QString &name, const Rules &rules);

    // The whole rectangle is the hit area.
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void onSelectedChanged(bool selected) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Drags the control point vertically by dy, within its range. A control
    // point that is off its line does not move.
    void dragHandle(double dy);

    double ratio() const { return m_ratio; }
    // The inner text.
    MyTextItem *textItem() const { return m_textItem; }
    BPointItem *handle() const { return m_handles.isEmpty() ? nullptr : m_handles.first(); }
    QPainterPath outline() const;

private:
    Rules m_rules;
    double m_ratio = 0.0;
    QList<BPointItem *> m_handles;
    MyTextItem *m_textItem = nullptr;
    QRectF m_paintBounds;
};

// A curly brace opening to the right, its tip on the rectangle's left edge.
class GeometryBraceItem : public ControlPointShapeItem
{
public:
    GeometryBraceItem();
};

// A square bracket opening to the right whose corners round off into a
// parenthesis as its control point moves down to the centre line.
class GeometryBracketItem : public ControlPointShapeItem
{
public:
    GeometryBracketItem();
};
