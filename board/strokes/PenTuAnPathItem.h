#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QPixmap>

class PenTuAnPathGroupItem;

// One stamp of a pattern-pen stroke: the pattern picture painted into a
// square, turned by its own angle, with a shape path that the eraser cuts away
// together with the picture's pixels. Picture and shape are kept once more at
// every drawFinish, as the state an erasing started from.
class PenTuAnPathItem : public BaseGraphicsItem
{
public:
    explicit PenTuAnPathItem(QGraphicsItem *parent = nullptr);

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void setDataBound(const QRectF &rect) override;
    void drawFinish() override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void rotate(double angle, const QPointF &center, bool isRecord) override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QPixmap pixmap() const { return m_curPixmap; }
    void setPixmap(const QPixmap &pixmap) { m_curPixmap = pixmap; }
    QPixmap getOriPixmap() const { return m_oriPixmap; }
    void setShapePath(const QPainterPath &path);
    QPainterPath getOriShapePath() const { return m_oriShapePath; }
    // Cuts the given area out of the shape.
    void subShapePath(const QPainterPath &area);
    double angle() const { return m_angle; }

    // The stroke that appended this stamp.
    PenTuAnPathGroupItem *groupItem = nullptr;

protected:
    // A stamp drags its whole stroke.
    QList<BaseGraphicsItem *> dragGroup() override;

private:
    QPixmap m_curPixmap;
    QPixmap m_oriPixmap;
    double m_angle = 0;
    QPainterPath m_shapePath;
    QPainterPath m_oriShapePath;
};
