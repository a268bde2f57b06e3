#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "strokes/DrawPenStyle.h"

#include <QPolygonF>

// Base of the freehand path items: one painter path in scene coordinates,
// drawn with a copy of the pen style, plus an outline of that path (and its
// bounds) for hit testing and repainting. Offers what the eraser, the undo of
// path records and the scene apply to any path item.
class PathItem : public BaseGraphicsItem
{
public:
    PathItem();

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void setDataList(const QList<QPointF> &points) override;
    void drawFinish() override;
    void Render(QPixmap *pixmap) override;
    void Render(QPixmap *pixmap, int width, int height) override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onSelectedChanged(bool selected) override;
    void onTextEditing(bool editing) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Replaces the current path, lets the subclass rebuild its pen
    // (drawFinish) and repaints. The outline is not recomputed.
    virtual void setPath(const QPainterPath &path);
    virtual void setStyle(const DrawPenStyle &style);
    // Rebuilds the path from the point list; empty here.
    virtual void PntListChanged();
    virtual void updateOuterShapePathAndBound();

    void getPath(QPainterPath *path) const;
    double getShapeOuterWidth() const;
    void addPnt(const QPointF &point);
    // The current path as an open polyline in stroke order.
    QPolygonF getPolygon() const;

    DrawPenStyle style() const { return m_style; }

protected:
    // The current path becomes the kept path mapped by transform; with
    // isRecord the result is kept and the outline rebuilt.
    void transformFromKept(const QTransform &transform, bool isRecord);

    DrawPenStyle m_style;
    QPainterPath m_outerShapePath;
    QRectF m_bound;
};
