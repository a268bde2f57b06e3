/*
 * Holds the state that freehand path items share and the order in which it is renewed. A new point
 * or list leads to PntListChanged, where a subclass rebuilds the path, while setPath leads to
 * drawFinish. Painting is left to subclasses.
 */
#include "strokes/PathItem.h"
#include "geometry/PathOutline.h"

PathItem::PathItem()
    : BaseGraphicsItem(GIT_PenPath, QStringLiteral("nodePath"))
{
    m_style.color = Qt::white;
    m_source = GS_Points;
    m_property = ItemProperty::flags(ItemProperty::PathItem);
}

int PathItem::type() const
{
    return BoardItemType::Path;
}

QPainterPath PathItem::shape() const
{
    return m_outerShapePath;
}

QRectF PathItem::boundingRect() const
{
    return m_bound;
}

void PathItem::setDataList(const QList<QPointF> &points)
{
    if (!m_points.isSharedWith(points))
        m_points = points;
    PntListChanged();
}

void PathItem::drawFinish()
{
}

void PathItem::Render(QPixmap *)
{
}

void PathItem::Render(QPixmap *, int, int)
{
}

void PathItem::CloneTo(BaseGraphicsItem *target)
{
    // Equal types make the cast below valid; a null target or one of another type is left
    // unchanged.
    if (!target || target->type() != type())
        return;
    BaseGraphicsItem::CloneTo(target);
    auto *path = static_cast<PathItem *>(target);
    path->m_style = m_style;
    path->m_outerShapePath = m_outerShapePath;
    path->m_bound = m_bound;
}

void PathItem::onSelectedChanged(bool)
{
}

void PathItem::onTextEditing(bool)
{
}

void PathItem::onPropertyChanged()
{
}

void PathItem::onShapeChanged()
{
}

void PathItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void PathItem::setPath(const QPainterPath &path)
{
    m_path = path;
    drawFinish();
    update();
}

void PathItem::setStyle(const DrawPenStyle &style)
{
    m_style = style;
}

void PathItem::PntListChanged()
{
}

void PathItem::updateOuterShapePathAndBound()
{
    // This must come before the bounds change, because the scene still has the item filed under
    // its old bounds.
    prepareGeometryChange();
    m_outerShapePath = strokeOutline(m_path, m_style.width * 0.5);
    m_bound = m_outerShapePath.boundingRect();
}

// Starting from the kept path keeps previews from adding up: scaling by 1.1 and then by 1.2 gives
// 1.2, not 1.32.
void PathItem::transformFromKept(const QTransform &transform, bool isRecord)
{
    prepareGeometryChange();
    m_path = transform.map(m_originPath);
    if (isRecord) {
        m_originPath = m_path;
        updateOuterShapePathAndBound();
    }
}

void PathItem::getPath(QPainterPath *path) const
{
    if (path)
        *path = m_path;
}

double PathItem::getShapeOuterWidth() const
{
    return m_style.width * 0.5;
}

void PathItem::addPnt(const QPointF &point)
{
    m_points.append(point);
    PntListChanged();
}

QPolygonF PathItem::getPolygon() const
{
    QPolygonF polygon = m_path.toFillPolygon();
    // toFillPolygon closes an open path by repeating its first point, so three points come back as
    // four and the last is dropped.
    if (!polygon.isEmpty() && polygon.first() == polygon.last())
        polygon.removeLast();
    return polygon;
}
