#pragma once

#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>

// One piece of an overlay stroke: a path in scene coordinates stroked with a
// round pen, or, for the dot of a one-point stroke, filled in the pen colour.
class MiniPathItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    explicit MiniPathItem(QGraphicsItem *parent = nullptr);

    void setPen(QPen const &pen);
    QPen pen() const { return mPen; }
    void setPenWidth(int width);
    void setPath(QPainterPath const &path);
    QPainterPath path() const { return mPath; }
    void setSinglePnt(bool single) { mSinglePoint = single; }
    bool isSinglePnt() const { return mSinglePoint; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, QStyleOptionGraphicsItem const *option, QWidget *widget) override;
    int type() const override { return Type; }

    // The path as an open polyline (a closing point repeating the first is
    // dropped): what the eraser cuts.
    virtual QPolygonF getPolygon() const;

private:
    QPen mPen;
    bool mSinglePoint = false;
    QPainterPath mPath;
};
