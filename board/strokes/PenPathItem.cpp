#include "strokes/PenPathItem.h"
#include "geometry/PathOutline.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenStrokeNode.h"
#include "strokes/PieceOutlines.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr int TexturePenKind = 3;
// While a piece grows, its bounds reach this far beyond its path, so that
// the bounds (and with them the repaint of the whole piece) change only
// every few points.
constexpr double GrowthMargin = 48.0;
// Pieces of at least this many path elements keep a picture of themselves.
constexpr int CachedPieceElements = 16;
// Antialiased pixels lie up to this far outside the pen's area.
constexpr double AntialiasMargin = 2.0;
} // namespace

PenPathItem::PenPathItem() = default;

PenPathItem::~PenPathItem()
{
    PieceOutlines::forget(this);
}

int PenPathItem::type() const
{
    return BoardItemType::PenPath;
}

QPainterPath PenPathItem::shape() const
{
    // The path widened to half the pen width.
    return PieceOutlines::outline(this, [this] { return strokeOutline(m_path, hitWidth()); });
}

bool PenPathItem::collidesWithPath(const QPainterPath &path, Qt::ItemSelectionMode mode) const
{
    const bool byShape = mode == Qt::IntersectsItemShape || mode == Qt::ContainsItemShape;
    if (byShape && !outlineMayMeet(m_path, hitWidth(), path.controlPointRect()))
        return false;
    return PathItem::collidesWithPath(path, mode);
}

QRectF PenPathItem::boundingRect() const
{
    if (m_preview) {
        if (!m_previewBoundsValid) {
            const double reach = capReach();
            m_previewBounds = m_path.controlPointRect().adjusted(-reach, -reach, reach, reach);
            m_previewBoundsValid = true;
        }
        return m_previewBounds;
    }
    if (m_growing)
        return m_growBounds;
    if (!m_boundsValid) {
        m_paintBounds = strokeOutline(m_path, m_style.width).boundingRect();
        m_boundsValid = true;
    }
    return m_paintBounds;
}

double PenPathItem::capReach() const
{
    // A square cap reaches half the width times the square root of 2.
    return m_style.width * M_SQRT1_2;
}

void PenPathItem::invalidateOutline(bool preview)
{
    m_boundsValid = false;
    PieceOutlines::forget(this);
    m_growing = false;
    m_preview = preview;
    m_previewBoundsValid = false;
    pathOrLookChanged();
}

void PenPathItem::updateOuterShapePathAndBound()
{
    invalidateOutline(false);
}

bool PenPathItem::keepsPicture() const
{
    return m_path.elementCount() >= CachedPieceElements;
}

void PenPathItem::pathOrLookChanged()
{
    m_picture.clear();
}

void PenPathItem::setSinglePnt(bool single)
{
    m_singlePnt = single;
    m_picture.clear();
}

void PenPathItem::drawFinish()
{
    pathOrLookChanged();
    commitPath();
}

void PenPathItem::commitPath()
{
    m_drawFinished = true;
    m_originPath = m_path;
    if (m_style.penKind == TexturePenKind)
        m_property = ItemProperty::flags(ItemProperty::PenPiece);
}

QPen PenPathItem::strokePen() const
{
    const QBrush brush =
        m_style.penKind == TexturePenKind ? QBrush(m_style.pixmap) : QBrush(m_style.color, Qt::SolidPattern);
    return QPen(brush, m_style.width, Qt::PenStyle(m_style.penStyle), Qt::RoundCap, Qt::RoundJoin);
}

void PenPathItem::setPath(const QPainterPath &path)
{
    prepareGeometryChange();
    PathItem::setPath(path);
    updateOuterShapePathAndBound();
    update();
}

void PenPathItem::growPath(const QPainterPath &path, const QPainterPath &added)
{
    const double reach = capReach();
    const QRectF reached = added.controlPointRect().adjusted(-reach, -reach, reach, reach);
    if (!m_growing || m_preview) {
        m_growBounds = boundingRect();
        m_preview = false;
        m_growing = true;
        // A picture of a growing piece would be drawn whole again at every
        // point; the piece keeps one once it has stopped growing.
        m_picture.clear();
    }
    const bool outgrown = !m_growBounds.contains(reached);
    if (outgrown) {
        prepareGeometryChange();
        m_growBounds |= reached.adjusted(-GrowthMargin, -GrowthMargin, GrowthMargin, GrowthMargin);
    }
    m_path = path;
    m_originPath = path;
    m_boundsValid = false;
    PieceOutlines::forget(this);
    // The added part and the join where it meets the previous end.
    const double painted = m_style.width * 0.5 + AntialiasMargin;
    updateEvenHidden(outgrown ? QRectF() : added.controlPointRect().adjusted(-painted, -painted, painted, painted));
}

void PenPathItem::finishGrowing()
{
    if (!m_growing)
        return;
    prepareGeometryChange();
    invalidateOutline(false);
    drawFinish();
    update();
}

void PenPathItem::setStyle(const DrawPenStyle &style)
{
    prepareGeometryChange();
    PathItem::setStyle(style);
    invalidateOutline(m_preview);
}

void PenPathItem::move(double dx, double dy, bool isRecord)
{
    if (!isRecord) {
        setPos(dx, dy);
        update();
        return;
    }
    prepareGeometryChange();
    setPos(0, 0);
    m_path.translate(dx, dy);
    m_originPath = m_path;
    updateOuterShapePathAndBound();
}

void PenPathItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    if (m_path.elementCount() == 0)
        return;
    transformFromKept(scaleAbout(sx, sy, center), isRecord);
    invalidateOutline(!isRecord);
}

void PenPathItem::rotate(double angle, const QPointF &center, bool isRecord)
{
    transformFromKept(rotateAbout(angle, center), isRecord);
    invalidateOutline(!isRecord);
}

void PenPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_growing && keepsPicture() && painter->device()->devicePixelRatioF() == 1.0)
        m_picture.paint(painter, PiecePicture::areaOf(boundingRect()), [this](QPainter *on) { drawPath(on); });
    else
        drawPath(painter);
}

void PenPathItem::drawPath(QPainter *painter) const
{
    // Drawing a path leaves the painter's own form of it attached to the
    // path's data, as large again as the path; a copy of its own keeps that
    // for this paint only (the piece is painted into its picture, seldom).
    QPainterPath drawn = m_path;
    if (drawn.elementCount() > 0)
        drawn.setElementPositionAt(0, drawn.elementAt(0).x, drawn.elementAt(0).y);
    const QPen pen = strokePen();
    if (m_singlePnt) {
        painter->fillPath(drawn, pen.brush());
        return;
    }
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(drawn);
}

QString PenPathItem::onBorderColorChanged(const QColor &color)
{
    const QString previous = ElementTool::ColorToStr(m_style.color);
    m_style.color = color;
    drawFinish();
    return previous;
}

QVariant PenPathItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemZValueHasChanged) {
        QGraphicsItem *node = PenStrokeNode::nodeOf(this);
        if (node && node->zValue() != zValue()) {
            setParentItem(nullptr);
            PenStrokeNode::deleteIfEmpty(node);
        }
    }
    return PathItem::itemChange(change, value);
}

QList<BaseGraphicsItem *> PenPathItem::dragGroup()
{
    if (!groupItem)
        return BaseGraphicsItem::dragGroup();
    QList<BaseGraphicsItem *> group;
    const QList<PenPathItem *> pieces = groupItem->getPenPathItemList();
    for (PenPathItem *piece : pieces)
        group.append(piece);
    return group;
}

bool PenPathItem::restoreBorderColor(const QString &colorText)
{
    QColor color;
    color.setNamedColor(colorText);
    onBorderColorChanged(color);
    return true;
}
