/*
 * Builds a polyline with optional arrow heads into m_drawPath, which painting, hit testing and
 * bounds all share. New points go through onShapeChanged, which rebuilds the path, then m_rect,
 * then the cached paint bounds. Border changes take another way: ElementRestyle writes the element
 * and initElement is called to apply it.
 */
#include "shapes/GeometryLineItem.h"

#include "canvas/SizeControl.h"
#include "geometry/LineArrowHeads.h"
#include "geometry/PenBounds.h"
#include "geometry/ShapeConstants.h"
#include "shapes/ElementRestyle.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QtDebug>

GeometryLineItem::GeometryLineItem(const QString &name)
    : BaseGraphicsItem(GIT_Line, name)
{
    m_source = GS_Points;
    // Takes the fill colour out of the inherited property flags and makes sure the border is in.
    m_property = (m_property & ~ProtetyTypes(PT_FillColor)) | PT_Border;
}

int GeometryLineItem::type() const
{
    return BoardItemType::Line;
}

QPainterPath GeometryLineItem::shape() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(qMax(m_pen.widthF(), ShapeConstants::MinimumLineHitWidth));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(m_drawPath);
}

QRectF GeometryLineItem::boundingRect() const
{
    return m_paintBounds;
}

// The result depends on both m_drawPath and m_pen, so it has to run after either is replaced;
// boundingRect() only returns the cached value.
void GeometryLineItem::updatePaintBounds()
{
    // The bounds hold what the pen paints and the band in which a click hits.
    const QRectF bounds = m_drawPath.isEmpty()
                              ? QRectF()
                              : PenBounds::around(m_drawPath.boundingRect(), m_pen).united(shape().boundingRect());
    if (bounds == m_paintBounds)
        return;
    // Announced while boundingRect() still returns the old area, as Qt requires; the check above
    // spares the scene this for unchanged bounds.
    prepareGeometryChange();
    m_paintBounds = bounds;
}

void GeometryLineItem::setDataList(const QList<QPointF> &points)
{
    m_points = points;
    m_originPoints = points;
    onShapeChanged();
}

void GeometryLineItem::CloneTo(BaseGraphicsItem *target)
{
    auto *line = dynamic_cast<GeometryLineItem *>(target);
    // A target of another type is left entirely untouched, base fields included.
    if (!line)
        return;
    BaseGraphicsItem::CloneTo(line);
    line->m_drawPath = m_drawPath;
    // Comes last because it measures the target's own path and pen.
    line->updatePaintBounds();
}

void GeometryLineItem::onSelectedChanged(bool)
{
}

void GeometryLineItem::onPropertyChanged()
{
}

void GeometryLineItem::onShapeChanged()
{
    QPainterPath path;
    if (!m_points.isEmpty()) {
        path.moveTo(m_points.first());
        // A plain line with a single point gets only the moveTo, which Qt counts as an empty path,
        // so its bounds become empty.
        for (int i = 1; i < m_points.size(); ++i)
            path.lineTo(m_points.at(i));
    }
    if (m_name == QLatin1String("arrow"))
        path.addPath(getArrow(ShapeConstants::ArrowHeadFactor));
    else if (m_name == QLatin1String("doubleArrow"))
        path.addPath(getDoubleArrow(ShapeConstants::ArrowHeadFactor));
    m_drawPath = path;
    // Measured after the heads are added, so m_rect covers them as well as the points.
    m_rect = m_drawPath.boundingRect();
    updatePaintBounds();
    update();
}

// Works from m_points and not m_drawPath, so onShapeChanged can call it while the new path is
// still being put together.
QPainterPath GeometryLineItem::getArrow(int factor) const
{
    const int length = factor * SizeControl::getInstance()->getNewSize(ShapeConstants::ArrowHeadDesignLength);
    return LineArrowHeads::singleHead(m_points, length);
}

QPainterPath GeometryLineItem::getDoubleArrow(int factor) const
{
    qDebug() << "++++" << m_points.size();
    const int length = factor * SizeControl::getInstance()->getNewSize(ShapeConstants::DoubleArrowHeadDesignLength);
    return LineArrowHeads::doubleHead(m_points, length);
}

void GeometryLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A cosmetic pen keeps its width in device pixels at any zoom. A stroked outline lies in item
    // coordinates and would scale with the view, so this pen goes to drawPath.
    if (m_pen.isCosmetic()) {
        painter->setPen(m_pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(m_drawPath);
    } else {
        // Qt strokes a single straight segment with flat or square ends
        // through a line rasteriser whose antialiased edges follow the
        // clip: a repaint cutting the line would show that part of it a few
        // levels lighter or darker. Its outline, filled, is the same however
        // a repaint cuts it.
        painter->fillPath(QPainterPathStroker(m_pen).createStroke(m_drawPath), m_pen.brush());
    }
    painter->restore();
}

QString GeometryLineItem::onBorderColorChanged(const QString &color)
{
    // The callback runs before borderColor returns, so capturing this does not outlive the call.
    return ElementRestyle::borderColor(mutableElement(), color, [this] { initElement(); });
}

double GeometryLineItem::onBorderSizeChanged(double width)
{
    return ElementRestyle::borderWidth(mutableElement(), width, [this] { initElement(); });
}

QString GeometryLineItem::onBorderTypeChanged(const QString &style)
{
    return ElementRestyle::borderStyle(mutableElement(), style, [this] { initElement(); });
}

// Goes through the same write as a fresh change and drops the replaced value. The result is true
// even when there is no element to write to.
bool GeometryLineItem::restoreBorderColor(const QString &colorText)
{
    onBorderColorChanged(colorText);
    return true;
}

bool GeometryLineItem::restoreBorderStyle(const QString &style)
{
    onBorderTypeChanged(style);
    return true;
}

// The width stays a double all the way, so 1.5 is restored as 1.5.
bool GeometryLineItem::restoreBorderWidth(double width)
{
    onBorderSizeChanged(width);
    return true;
}
