/*
 * Draws a small drag handle and turns left-button drags into one of three effects, chosen by the
 * type given at construction. A handle either follows the pointer, shifts its parent, or passes
 * the vertical change to a parent shape. The position is held in m_point and in the item's own
 * pos(), and setPoint changes both together.
 */
#include "shapes/BPointItem.h"

#include "geometry/ShapeConstants.h"
#include "shapes/ControlPointShapeItem.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

BPointItem::BPointItem(QGraphicsItem *parent, QPointF point, PointType type)
    : QGraphicsItem(parent)
    , m_point(point)
    , m_type(type)
{
    setPos(point);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
    if (type == MoveItemHandle)
        setCursor(Qt::OpenHandCursor);
    else if (type == FreeHandle || type == ShapeHandle)
        setCursor(Qt::PointingHandCursor);
}

QRectF BPointItem::boundingRect() const
{
    const double half = ShapeConstants::HandleHalfSize;
    return QRectF(-half, -half, 2 * half, 2 * half);
}

void BPointItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    if (m_type == MoveItemHandle)
        painter->drawEllipse(boundingRect());
    else if (m_type == FreeHandle || m_type == ShapeHandle)
        painter->drawRect(boundingRect());
    painter->restore();
}

void BPointItem::setPoint(const QPointF &point)
{
    m_point = point;
    setPos(point);
    update();
}

// The base handler is not called, so the dragging that ItemIsMovable brings does not run as well.
void BPointItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Left must be the only button held; left and right together are ignored.
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPointF delta = event->scenePos() - event->lastScenePos();
    switch (m_type) {
    case FreeHandle:
        // setPoint takes parent coordinates, which are scene coordinates when there is no parent.
        setPoint(parentItem() ? parentItem()->mapFromScene(event->scenePos()) : event->scenePos());
        break;
    case MoveItemHandle:
        if (parentItem())
            parentItem()->moveBy(delta.x(), delta.y());
        break;
    case ShapeHandle:
        if (auto *shape = dynamic_cast<ControlPointShapeItem *>(parentItem()))
            shape->dragHandle(delta.y());
        break;
    }
    if (scene() && m_type != ShapeHandle)
        scene()->update();
}
