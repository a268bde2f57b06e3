/*
 * Draws an outline shaped by one draggable point, with text inside, and leaves the shape-specific
 * geometry to the functions in m_rules. Data runs both ways between the point and m_ratio:
 * onShapeChanged places the point from the ratio, and dragHandle derives the ratio from the moved
 * point. outline() reads the point, not the ratio, so it stays empty until onShapeChanged has
 * created the point.
 */
#include "shapes/ControlPointShapeItem.h"

#include "geometry/BraceBracketGeometry.h"
#include "geometry/PenBounds.h"
#include "shapes/BPointItem.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextConstants.h"

#include <QPainter>
#include <QtDebug>

ControlPointShapeItem::ControlPointShapeItem(const QString &name, const Rules &rules)
    : BaseGraphicsItem(GIT_Shape, name)
    , m_rules(rules)
{
    m_textItem = MyTextItem::makeInnerText(this, QString::fromLatin1(TextConstants::InnerTextFontFamily),
                                           TextConstants::InnerTextPointSize);
    m_textItem->setFocus(Qt::OtherFocusReason);
}

QPainterPath ControlPointShapeItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

QRectF ControlPointShapeItem::boundingRect() const
{
    return m_paintBounds;
}

void ControlPointShapeItem::onSelectedChanged(bool selected)
{
    qDebug() << " GeometryRectItem::onSelectedChanged " << selected;
    m_textItem->setIsTextEditEnabel(selected);
}

void ControlPointShapeItem::onPropertyChanged()
{
}

void ControlPointShapeItem::onShapeChanged()
{
    const QPointF target = m_rules.handlePosition(m_rect, m_ratio);
    // The point is created on the first call and moved afterwards, so the list holds at most one
    // entry.
    if (m_handles.isEmpty())
        m_handles << new BPointItem(this, target, BPointItem::ShapeHandle);
    else
        m_handles.first()->setPoint(target);
    m_textItem->placeInRect(m_rect);

    const QRectF bounds = PenBounds::around(m_rect, m_pen);
    if (bounds != m_paintBounds) {
        // Has to come before the assignment, because Qt needs boundingRect() to return the old
        // area at this moment.
        prepareGeometryChange();
        m_paintBounds = bounds;
    }
    update();
}

void ControlPointShapeItem::dragHandle(double dy)
{
    BPointItem *point = handle();
    // The comparison is exact. The move below therefore keeps x untouched, or the next drag in the
    // same rectangle would be refused.
    if (!point || point->pos().x() != m_rules.handleLineX(m_rect))
        return;
    const double y = m_rules.clampHandleY(m_rect, point->pos().y() + dy);
    point->setPoint(QPointF(point->pos().x(), y));
    // Taken after the move, so the ratio reflects the clamped height and the next onShapeChanged
    // puts the point back there.
    m_ratio = m_rules.ratioOf(m_rect, point->pos());
    qDebug() << point->pos() << "==" << point->point();
    update();
}

QPainterPath ControlPointShapeItem::outline() const
{
    const BPointItem *point = handle();
    return point ? m_rules.outline(m_rect, point->pos()) : QPainterPath();
}

void ControlPointShapeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline());
    painter->restore();
}

GeometryBraceItem::GeometryBraceItem()
    : ControlPointShapeItem(QStringLiteral("brace"),
                            {BraceGeometry::outline, BraceGeometry::handlePosition, BraceGeometry::ratioOf,
                             BraceGeometry::clampHandleY, BraceGeometry::handleLineX})
{
}

GeometryBracketItem::GeometryBracketItem()
    : ControlPointShapeItem(QStringLiteral("bracket"),
                            {BracketGeometry::outline, BracketGeometry::handlePosition, BracketGeometry::ratioOf,
                             BracketGeometry::clampHandleY, BracketGeometry::handleLineX})
{
}
