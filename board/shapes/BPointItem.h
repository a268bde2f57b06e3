#pragma once

#include <QGraphicsItem>
#include <QObject>

// A small square (or round) handle that the teacher drags: it moves its parent
// item, moves freely, or is the control point of a brace or bracket.
class BPointItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum PointType {
        MoveItemHandle = 0, // dragging moves the parent item
        FreeHandle = 1,     // dragging moves the handle anywhere
        ShapeHandle = 2     // the control point of a brace or bracket
    };

    BPointItem(QGraphicsItem *parent, QPointF point, PointType type);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QPointF point() const { return m_point; }
    // Places the handle at point, in its parent's coordinates.
    void setPoint(const QPointF &point);
    PointType pointType() const { return m_type; }

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF m_point;
    PointType m_type;
};
