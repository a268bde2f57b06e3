/*
 * Draws one tip piece of a stroke and moves it along with its neighbours. m_path is the path shown
 * and m_originPath the one last committed; drawFinish commits the drawn path, and each move starts
 * from the committed one. A move of a loose piece walks the chain both ways, lastMove towards the
 * start and nextMove towards the end, and each piece shifts itself in localMove.
 */
#include "strokes/BiFengPathItem.h"
#include "geometry/PathOutline.h"

#include <QPainter>

int BiFengPathItem::type() const
{
    return BoardItemType::BiFengPath;
}

void BiFengPathItem::drawFinish()
{
    m_drawFinished = true;
    m_originPath = m_path;
    updateOuterShapePathAndBound();
}

void BiFengPathItem::updateOuterShapePathAndBound()
{
    // Qt's scene has to be told before the bounds change, or its index keeps the old ones.
    prepareGeometryChange();
    m_outerShapePath = strokeOutline(m_path, m_pen.widthF());
    m_bound = m_outerShapePath.boundingRect();
}

void BiFengPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(m_pen);
    painter->drawPath(m_path);
    if (!m_outerShapePath.isEmpty()) {
        painter->setPen(QPen(QBrush(Qt::yellow), 1.0));
        painter->drawPath(m_outerShapePath);
    }
}

QPointF BiFengPathItem::getFirstPos() const
{
    // An empty path has no element to read, so the null point stands for it.
    if (m_path.elementCount() == 0)
        return QPointF();
    return m_path.elementAt(0);
}

QPointF BiFengPathItem::getLastPos() const
{
    if (m_path.elementCount() == 0)
        return QPointF();
    return m_path.elementAt(m_path.elementCount() - 1);
}

void BiFengPathItem::onBorderColorChanged(const QColor &color)
{
    m_pen.setColor(color);
}

double BiFengPathItem::getShapeOuterWidth() const
{
    return m_pen.widthF() * 0.5;
}

void BiFengPathItem::localMove(double dx, double dy, bool isRecord)
{
    prepareGeometryChange();
    // The distance counts from the committed path, not from the last call: unrecorded moves by 5
    // and then by 8 leave the piece 8 away, not 13.
    m_path = m_originPath.translated(dx, dy);
    if (isRecord) {
        m_originPath = m_path;
        updateOuterShapePathAndBound();
    }
}

void BiFengPathItem::lastMove(double dx, double dy, bool isRecord)
{
    // The item before the first piece can be the brush stroke itself, so the type is tested before
    // the cast, and the walk ends there.
    if (m_lastItem && m_lastItem->type() == BoardItemType::BiFengPath)
        static_cast<BiFengPathItem *>(m_lastItem)->lastMove(dx, dy, isRecord);
    localMove(dx, dy, isRecord);
}

void BiFengPathItem::nextMove(double dx, double dy, bool isRecord)
{
    if (m_nextItem)
        m_nextItem->nextMove(dx, dy, isRecord);
    localMove(dx, dy, isRecord);
}

void BiFengPathItem::move(double dx, double dy, bool isRecord)
{
    // A piece inside a parent item moves alone and leaves its neighbours where they are.
    if (parentItem()) {
        localMove(dx, dy, isRecord);
        return;
    }
    // The pieces before this one commit with it, so that an undo of the move
    // finds the whole chain where the drag left it.
    if (m_lastItem && m_lastItem->type() == BoardItemType::BiFengPath)
        static_cast<BiFengPathItem *>(m_lastItem)->lastMove(dx, dy, isRecord);
    // nextMove shifts this piece as well as the later ones, while the walk above began at the
    // piece before, so each piece is shifted once.
    nextMove(dx, dy, isRecord);
    update();
}

void BiFengPathItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    transformFromKept(scaleAbout(sx, sy, center), isRecord);
}

void BiFengPathItem::rotate(double, const QPointF &, bool)
{
}
