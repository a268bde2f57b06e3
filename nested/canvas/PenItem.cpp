/*
 * Paints one piece of a stroke and answers the scene's bounds and hit queries from a cached
 * outline. A new path marks the cache stale, and a new width shows up when the pen is compared
 * with the width the cache was built for, so refreshOutline rebuilds at the next query.
 */
#include "PenItem.h"
#include "PenGroupItem.h"

#include <QPainter>
#include <QPainterPathStroker>

PenItem::PenItem(PenStyle const &style, int z)
    : BaseShapeObject(ShapeTypePen, 0)
{
    setFlag(ItemIsSelectable);
    setZValue(z);
    mPen.setColor(style.color);
    mPen.setWidth(style.width);
    mPen.setCapStyle(Qt::RoundCap);
    mPen.setJoinStyle(Qt::RoundJoin);
    mBorderStyle.color = style.color;
    mBorderStyle.width = style.width;
    mPropertyFlags |= ShapePropertyBorder | ShapePropertyClone | ShapePropertyToTop | ShapePropertyDelete;
}

void PenItem::setPath(QPainterPath const &path)
{
    mOriPath = path;
    mPath = path;
    UpdatePath();
}

void PenItem::UpdatePath()
{
    // Qt needs this call before the bounds change, or its item index keeps stale geometry.
    prepareGeometryChange();
    mDrawPath = mPath;
    mOutlineDirty = true;
    update();
}

void PenItem::Clone(BaseShapeObject *target) const
{
    BaseShapeObject::Clone(target);
    // A target of another type gets just the base class's copy.
    if (auto *piece = dynamic_cast<PenItem *>(target)) {
        piece->mSinglePoint = mSinglePoint;
        piece->UpdatePath();
    }
}

void PenItem::setPenWidth(int width)
{
    prepareGeometryChange();
    mPen.setWidth(width);
    mBorderStyle.width = width;
}

void PenItem::setSinglePnt(bool singlePoint)
{
    mSinglePoint = singlePoint;
}

QPolygonF PenItem::getPolygon() const
{
    QPolygonF polygon = mDrawPath.toFillPolygon();
    if (!polygon.isEmpty() && polygon.last() == polygon.first())
        polygon.removeLast();
    return polygon;
}

void PenItem::refreshOutline() const
{
    double const width = mPen.widthF();
    if (!mOutlineDirty && width == mOutlineWidth)
        return;
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    mBounds = stroker.createStroke(mDrawPath).boundingRect();
    // The bounds use the full pen width but the hit shape half of it: at width 8 the stroke paints
    // 4 pixels to each side of the path and is hit within 2.
    stroker.setWidth(width * 0.5);
    mShape = stroker.createStroke(mDrawPath);
    mOutlineWidth = width;
    mOutlineDirty = false;
}

QRectF PenItem::boundingRect() const
{
    refreshOutline();
    return mBounds;
}

QPainterPath PenItem::shape() const
{
    refreshOutline();
    return mShape;
}

void PenItem::paint(QPainter *painter, QStyleOptionGraphicsItem const *, QWidget *)
{
    painter->setPen(mPen);
    if (mSinglePoint)
        painter->fillPath(mDrawPath, QBrush(mPen.color()));
    else
        painter->drawPath(mDrawPath);
}

QList<BaseShapeObject *> PenItem::dragGroup()
{
    // A piece in a group brings all pieces of its stroke along; a loose one is dragged alone.
    if (!mGroup)
        return {this};
    QList<BaseShapeObject *> pieces;
    for (PenItem *piece : mGroup->getPenPathItemList())
        pieces.append(piece);
    return pieces;
}
