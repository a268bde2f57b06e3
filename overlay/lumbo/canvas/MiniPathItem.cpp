/*
 * Draws one stroke piece and computes its bounds and hit shape afresh from the path and pen width
 * at each request. Setters that alter either call prepareGeometryChange() first, since the scene
 * would otherwise go on using the old bounds.
 */
#include "MiniPathItem.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace {
QPainterPath outline(QPainterPath const &path, int width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(path);
}
} // namespace

MiniPathItem::MiniPathItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setCacheMode(ItemCoordinateCache);
}

void MiniPathItem::setPen(QPen const &pen)
{
    prepareGeometryChange();
    mPen = pen;
    mPen.setCapStyle(Qt::RoundCap);
    mPen.setJoinStyle(Qt::RoundJoin);
}

void MiniPathItem::setPenWidth(int width)
{
    prepareGeometryChange();
    mPen.setWidth(width);
}

void MiniPathItem::setPath(QPainterPath const &path)
{
    prepareGeometryChange();
    mPath = path;
    update();
}

QRectF MiniPathItem::boundingRect() const
{
    return outline(mPath, mPen.width()).boundingRect();
}

QPainterPath MiniPathItem::shape() const
{
    // Half the pen width makes the hit area narrower than the drawn line: a pen of 6 gives an
    // outline 3 wide, so an eraser that only grazes the edge of the line does not hit it.
    return outline(mPath, mPen.width() / 2);
}

void MiniPathItem::paint(QPainter *painter, QStyleOptionGraphicsItem const *, QWidget *)
{
    painter->setPen(mPen);
    if (mSinglePoint) {
        painter->fillPath(mPath, QBrush(mPen.color()));
        return;
    }
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mPath);
}

QPolygonF MiniPathItem::getPolygon() const
{
    QPolygonF polygon = mPath.toFillPolygon();
    if (polygon.size() > 1 && polygon.first() == polygon.last())
        polygon.removeLast();
    return polygon;
}
