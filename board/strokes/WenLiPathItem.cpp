/*
 * Draws a stroke as one path, painted with a pen whose brush is the texture picture.
 * PntListChanged grows the path point by point, drawFinish keeps it, and move, scale and rotate
 * pass their transform to transformFromKept. The bounds are worked out from the current path at
 * each request, so prepareGeometryChange has to come before a change of the path.
 */
#include "strokes/WenLiPathItem.h"
#include "geometry/PathOutline.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace {
constexpr double SamePointTolerance = 0.001;
} // namespace

WenLiPathItem::WenLiPathItem()
{
    m_property = ItemProperty::flags(ItemProperty::PenPiece);
}

int WenLiPathItem::type() const
{
    return BoardItemType::WenLiPath;
}

void WenLiPathItem::setStyle(const DrawPenStyle &style)
{
    PathItem::setStyle(style);
    m_texture = style.pixmap;
    m_textureBrush.setTexture(m_texture);
    // The pen takes its own copy of the brush, so the texture has to be set before this line.
    m_texturePen = QPen(m_textureBrush, style.width, Qt::PenStyle(style.penStyle), Qt::RoundCap, Qt::RoundJoin);
}

void WenLiPathItem::PntListChanged()
{
    const int count = m_points.size();
    if (count < 1)
        return;
    prepareGeometryChange();
    if (count == 1) {
        const QPointF p = m_points.first();
        const double w = m_style.width;
        m_path = QPainterPath(p);
        m_path.addEllipse(p, w / 2, w / 2);
        m_path.closeSubpath();
        // The circle is already as wide as the pen, so paint fills it; stroking it would make the
        // dot for width 10 come out 20 across.
        m_dot = true;
        return;
    }
    m_dot = false;
    const QPointF newest = m_points.last();
    if (count == 2) {
        m_path = QPainterPath(m_points.first());
        m_path.lineTo(newest);
        m_lastPoint = newest;
    } else {
        // Measured against the last point that was joined, so a step below the tolerance on both
        // axes adds no segment, yet a slow drift does once it adds up.
        if (std::abs(newest.x() - m_lastPoint.x()) < SamePointTolerance &&
            std::abs(newest.y() - m_lastPoint.y()) < SamePointTolerance)
            return;
        m_path.lineTo(newest);
        m_lastPoint = newest;
    }
    update();
}

QRectF WenLiPathItem::boundingRect() const
{
    return strokeOutline(m_path, m_style.width).boundingRect();
}

void WenLiPathItem::drawFinish()
{
    m_drawFinished = true;
    m_originPath = m_path;
    PathItem::updateOuterShapePathAndBound();
}

void WenLiPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_path.isEmpty())
        return;
    painter->setPen(m_texturePen);
    if (m_dot) {
        painter->fillPath(m_path, m_texturePen.brush());
        return;
    }
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
}

// Previews and commits both start from the kept path, so that a commit
// without previews (an undo or redo) applies the whole transform.
void WenLiPathItem::move(double dx, double dy, bool isRecord)
{
    transformFromKept(QTransform::fromTranslate(dx, dy), isRecord);
    if (scene())
        scene()->update();
}

void WenLiPathItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    transformFromKept(scaleAbout(sx, sy, center), isRecord);
}

void WenLiPathItem::rotate(double angle, const QPointF &center, bool isRecord)
{
    transformFromKept(rotateAbout(angle, center), isRecord);
    update();
}

void WenLiPathItem::CloneTo(BaseGraphicsItem *target)
{
    // The type check is what makes the static_cast below valid; a null or different target is left
    // unchanged.
    if (!target || target->type() != BoardItemType::WenLiPath)
        return;
    PathItem::CloneTo(target);
    auto *texture = static_cast<WenLiPathItem *>(target);
    texture->m_texture = m_texture;
    texture->m_lastPoint = m_lastPoint;
    texture->m_textureBrush = m_textureBrush;
    texture->m_texturePen = m_texturePen;
}

void WenLiPathItem::onPropertyChanged()
{
    update();
}
