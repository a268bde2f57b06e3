/*
 * A picture stamp that moves, scales, turns and paints itself. Each change is computed from a
 * committed state (m_originRect, m_oriShapePath, m_rotation) into the current one, so previews do
 * not add up, and isRecord makes the result the new start. The rectangle stays upright throughout;
 * the turn is kept in m_angle and applied to the picture when painting.
 */
#include "strokes/PenTuAnPathItem.h"

#include "strokes/PenTuAnPathGroupItem.h"

#include <QPainter>

#include <cmath>

PenTuAnPathItem::PenTuAnPathItem(QGraphicsItem *)
    : BaseGraphicsItem(GIT_PenPath, QStringLiteral("nodePath"))
{
}

int PenTuAnPathItem::type() const
{
    return BoardItemType::PenTuAnPath;
}

QPainterPath PenTuAnPathItem::shape() const
{
    return m_shapePath;
}

QRectF PenTuAnPathItem::boundingRect() const
{
    return m_rect;
}

void PenTuAnPathItem::setDataBound(const QRectF &rect)
{
    // Has to run while boundingRect still returns the old bounds, which the scene needs to repaint
    // the stamp's former place.
    prepareGeometryChange();
    BaseGraphicsItem::setDataBound(rect);
    m_shapePath.addRect(rect);
}

void PenTuAnPathItem::drawFinish()
{
    m_oriPixmap = m_curPixmap;
    m_oriShapePath = m_shapePath;
    BaseGraphicsItem::drawFinish();
}

void PenTuAnPathItem::setShapePath(const QPainterPath &path)
{
    prepareGeometryChange();
    m_shapePath = path;
}

void PenTuAnPathItem::subShapePath(const QPainterPath &area)
{
    // The bounds stay as they are. move, scale and rotate start from m_oriShapePath, so the cut
    // lasts through them only after drawFinish.
    m_shapePath = m_shapePath.subtracted(area);
}

void PenTuAnPathItem::move(double dx, double dy, bool isRecord)
{
    prepareGeometryChange();
    // Previews of 5 and then 8 end 8 from the start, not 13.
    m_rect = m_originRect.translated(dx, dy);
    m_shapePath = m_oriShapePath.translated(dx, dy);
    if (isRecord) {
        m_oriShapePath = m_shapePath;
        m_originRect = m_rect;
    }
    update();
}

void PenTuAnPathItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    prepareGeometryChange();
    const QTransform transform = scaleAbout(sx, sy, center);
    m_rect = transform.mapRect(m_originRect);
    m_shapePath = transform.map(m_oriShapePath);
    if (isRecord) {
        m_oriShapePath = m_shapePath;
        m_originRect = m_rect;
    }
}

void PenTuAnPathItem::rotate(double angle, const QPointF &center, bool isRecord)
{
    prepareGeometryChange();
    const QTransform transform = rotateAbout(angle, center);
    m_rect = m_originRect;
    // Only the centre travels round the given point. With 30 degrees committed, a preview of 15
    // gives m_angle 45, and a commit keeps 45 for the next turn.
    m_rect.moveCenter(transform.map(m_originRect.center()));
    m_angle = angle + m_rotation;
    m_shapePath = transform.map(m_oriShapePath);
    if (isRecord) {
        m_oriShapePath = m_shapePath;
        m_originRect = m_rect;
        m_rotation = m_angle;
    }
}

void PenTuAnPathItem::CloneTo(BaseGraphicsItem *target)
{
    if (!target || target->type() != BoardItemType::PenTuAnPath)
        return;
    BaseGraphicsItem::CloneTo(target);
    auto *stamp = static_cast<PenTuAnPathItem *>(target);
    stamp->setPixmap(m_curPixmap);
    stamp->setShapePath(shape());
    // Makes the copied picture and shape the clone's own starting state as well.
    stamp->drawFinish();
}

void PenTuAnPathItem::onPropertyChanged()
{
}

void PenTuAnPathItem::onShapeChanged()
{
}

void PenTuAnPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF source(m_curPixmap.rect());
    if (std::abs(m_angle) > RotationEpsilon) {
        const double w = m_rect.width();
        const double h = m_rect.height();
        const QPointF center(m_rect.x() + w * 0.5, m_rect.y() + h * 0.5);
        painter->save();
        // The painter turns about its origin, so the origin goes to the stamp's centre and the
        // picture is drawn around it.
        painter->translate(center);
        painter->rotate(m_angle);
        painter->drawPixmap(QRectF(-int(w * 0.5), -int(h * 0.5), int(w), int(h)), m_curPixmap, source);
        painter->restore();
        return;
    }
    painter->drawPixmap(QRectF(m_rect.toRect()), m_curPixmap, source);
}

QList<BaseGraphicsItem *> PenTuAnPathItem::dragGroup()
{
    if (!groupItem)
        return BaseGraphicsItem::dragGroup();
    QList<BaseGraphicsItem *> group;
    const QList<PenTuAnPathItem *> stamps = groupItem->getPenTuAnPathItemList();
    // A list of stamp pointers does not convert to a list of base pointers, so they are copied one
    // by one.
    for (PenTuAnPathItem *stamp : stamps)
        group.append(stamp);
    return group;
}
