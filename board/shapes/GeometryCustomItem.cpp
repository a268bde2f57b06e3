#include "shapes/GeometryCustomItem.h"

#include "geometry/IconPathStrings.h"
#include "geometry/OutlineFitting.h"
#include "geometry/PptPathParser.h"

#include <QPainter>

GeometryCustomItem::GeometryCustomItem(const QString &name)
    : BaseCloseGraphicsItem(GIT_Line, name)
{
    m_source = GS_Icon;
    m_property = ElementTool::GetBaseShapePropertyType();
}

void GeometryCustomItem::setDrawShapeType(const MyShapeType &type)
{
    m_originPath = pptPath2QpainterPath(getDrawShapeTypePathString(type));
    m_iconType = type;
    m_hasIconType = true;
    m_closed = true;
}

void GeometryCustomItem::setPath(QRectF rect)
{
    if (m_element)
        m_originPath = pptPath2QpainterPath(m_element->shape.path);
    setDataBound(rect);
}

QPainterPath GeometryCustomItem::pptPath2QpainterPath(QString path)
{
    const PptPathParser::Result result = PptPathParser::parse(path);
    if (result.closesSubpath)
        m_closed = true;
    return result.path;
}

QString GeometryCustomItem::getDrawShapeTypePathString(const MyShapeType &type) const
{
    return IconPathStrings::forType(type);
}

void GeometryCustomItem::setDataBound(const QRectF &rect)
{
    m_rect = rect;
    const QRectF outline = m_originPath.boundingRect();
    m_originPath.translate(rect.topLeft() - outline.topLeft());
    // A collapsed rectangle keeps the outline shown so far.
    if (rect.width() == 0 || rect.height() == 0)
        return;
    const QPointF factors = OutlineFitting::scaleFactors(outline, rect.size());
    scale(factors.x(), factors.y(), rect.topLeft(), false);
    m_originPath = m_path;
}

void GeometryCustomItem::setDataList(const QList<QPointF> &points)
{
    m_points = points;
    m_originPoints = points;
    onShapeChanged();
}

void GeometryCustomItem::drawFinish()
{
    // From now on the element carries the icon's outline (saving, cloning).
    if (m_element && m_element->shape.path.isEmpty() && m_hasIconType)
        mutableElement()->shape.path = getDrawShapeTypePathString(m_iconType);
    BaseGraphicsItem::drawFinish();
}

void GeometryCustomItem::onSelectedChanged(bool)
{
}

void GeometryCustomItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
    painter->fillPath(m_path, m_brush);
    painter->restore();
}

QPainterPath GeometryCustomItem::getDrawPath()
{
    return m_path;
}
