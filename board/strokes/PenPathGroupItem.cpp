#include "strokes/PenPathGroupItem.h"
#include "geometry/PathOutline.h"

#include "canvas/BoardSceneInterface.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenStrokeNode.h"

#include <QGraphicsScene>

PenPathGroupItem::PenPathGroupItem()
    : BaseGraphicsItem(GIT_PenPath, QStringLiteral("nodePath"))
{
}

int PenPathGroupItem::type() const
{
    return BoardItemType::PenPathGroup;
}

QPainterPath PenPathGroupItem::shape() const
{
    return strokeOutline(m_path, m_style.width * 0.5);
}

QRectF PenPathGroupItem::boundingRect() const
{
    return strokeOutline(m_path, m_style.width).boundingRect();
}

void PenPathGroupItem::onPropertyChanged()
{
}

void PenPathGroupItem::onShapeChanged()
{
}

void PenPathGroupItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void PenPathGroupItem::setStyle(const DrawPenStyle &style)
{
    m_style = style;
}

void PenPathGroupItem::setScene(BoardSceneInterface *scene)
{
    if (scene)
        m_boardScene = scene;
}

void PenPathGroupItem::setDataList(const QList<QPointF> &points)
{
    if (m_strokePoints.isSharedWith(points)) {
        PntListChanged();
        return;
    }
    if (m_strokePoints.isEmpty() && m_penPathItemList.isEmpty()) {
        // A fresh stroke takes the positions in order, as if they had come
        // one at a time.
        for (const QPointF &point : points) {
            m_strokePoints.append(point);
            PntListChanged();
        }
        return;
    }
    m_strokePoints = points;
    PntListChanged();
}

void PenPathGroupItem::addPnt(const QPointF &point)
{
    m_strokePoints.append(point);
    PntListChanged();
}

void PenPathGroupItem::PntListChanged()
{
    m_shaper.setWidth(m_style.width);
    BoardGeometry::StrokeStep step = m_shaper.pointsChanged(m_strokePoints, !m_penPathItemList.isEmpty());
    if (step.kind == BoardGeometry::StrokeStep::Kind::Nothing)
        return;
    if (step.kind == BoardGeometry::StrokeStep::Kind::Dot) {
        // A tap: a filled dot of the stroke's width.
        PenPathItem *piece = addPathToScene(step.dotWidth, step.dot);
        piece->setSinglePnt(true);
        piece->update();
        return;
    }
    QPainterPath body;
    if (m_fullPiece)
        m_fullPiece->getPath(&body);
    m_shaper.settle(step, m_fullPiece ? &body : nullptr);
    if (step.body == BoardGeometry::BodyChange::Extend)
        m_fullPiece->growPath(step.bodyPath, step.settled);
    else if (step.body == BoardGeometry::BodyChange::StartNew)
        addFullPiece(step.bodyPath);
    reshapeTail(step.tail);
    // The dot goes once the pieces that take its place are in the scene: the
    // node holding the stroke's pieces then never stands empty in between.
    if (step.replacesDot)
        removeDot();
}

void PenPathGroupItem::removeDot()
{
    discardPiece(m_penPathItemList.first());
}

// Taken out of the scene before it is deleted: the scene's index then drops
// the piece by its bounds, where a piece deleted while still in the scene
// has every entry of the index looked over at the next item added.
void PenPathGroupItem::discardPiece(PenPathItem *piece)
{
    removeFromGroup(piece);
    QGraphicsItem *node = piece->parentItem();
    if (QGraphicsScene *scene = piece->scene())
        scene->removeItem(piece);
    delete piece;
    PenStrokeNode::deleteIfEmpty(node);
}

void PenPathGroupItem::finishGrowing()
{
    if (m_fullPiece)
        m_fullPiece->finishGrowing();
    m_shaper = BoardGeometry::StrokeShaper(BoardGeometry::TaperBase::StrokeWidth);
}

void PenPathGroupItem::setHiddenWhileWritten(bool hidden)
{
    if (hidden == m_hiddenWhileWritten)
        return;
    m_hiddenWhileWritten = hidden;
    for (PenPathItem *piece : qAsConst(m_penPathItemList)) {
        if (!hidden)
            PenStrokeNode::showHolder(piece);
        piece->setVisible(!hidden);
    }
}

void PenPathGroupItem::addFullPiece(const QPainterPath &path)
{
    if (m_fullPiece)
        m_fullPiece->finishGrowing();
    PenPathItem *piece = addPathToScene(m_style.width, path);
    // Full-width pieces come before the tail in stroke order.
    int firstTail = m_penPathItemList.size() - 1;
    for (const QPointer<PenPathItem> &tailPiece : qAsConst(m_tailPieces)) {
        const int index = m_penPathItemList.indexOf(tailPiece.data());
        if (index >= 0 && index < firstTail)
            firstTail = index;
    }
    m_penPathItemList.move(m_penPathItemList.size() - 1, firstTail);
    m_fullPiece = piece;
}

void PenPathGroupItem::reshapeTail(const QList<BoardGeometry::TailStretch> &stretches)
{
    if (stretches.isEmpty())
        return;

    // The tail's pieces are reshaped in place, and only the difference in
    // their number is added to or taken from the scene: taking items out of a
    // scene that holds a whole page of strokes costs time in proportion to the
    // page, which a pen must not feel.
    QList<QPointer<PenPathItem>> pieces;
    for (int j = 0; j < stretches.size(); ++j) {
        const BoardGeometry::TailStretch &stretch = stretches.at(j);
        PenPathItem *piece = j < m_tailPieces.size() ? m_tailPieces.at(j).data() : nullptr;
        if (piece) {
            // Most pieces keep their width from one point to the next; a
            // new style would only work out their bounds once more.
            if (piece->style().width != std::max(0, stretch.width))
                piece->setStyle(styleOfWidth(stretch.width));
            piece->setPath(stretch.path);
        } else {
            piece = addPathToScene(stretch.width, stretch.path);
        }
        pieces.append(piece);
    }
    for (int j = m_tailPieces.size() - 1; j >= stretches.size(); --j) {
        PenPathItem *surplus = m_tailPieces.at(j).data();
        if (!surplus)
            continue;
        discardPiece(surplus);
    }
    m_tailPieces = pieces;
}

DrawPenStyle PenPathGroupItem::styleOfWidth(int width) const
{
    DrawPenStyle style = m_style;
    style.width = std::max(0, width);
    return style;
}

PenPathItem *PenPathGroupItem::addPathToScene(int width, const QPainterPath &path)
{
    auto *piece = new PenPathItem;
    piece->setStyle(styleOfWidth(width));
    piece->setPath(path);
    piece->drawFinish();
    piece->setZValue(zValue());
    piece->groupItem = this;
    piece->setVisible(!m_hiddenWhileWritten);
    m_penPathItemList.append(piece);
    if (m_boardScene)
        PenStrokeNode::addPiece(this, piece, m_boardScene);
    return piece;
}

PenPathItem *PenPathGroupItem::addPathToScene(const QPainterPath &path)
{
    return addPathToScene(m_style.width, path);
}

int PenPathGroupItem::getPenPathItemIndex(PenPathItem *piece) const
{
    return m_penPathItemList.indexOf(piece);
}

void PenPathGroupItem::appendPenPathItem(PenPathItem *piece)
{
    piece->groupItem = this;
    m_penPathItemList.append(piece);
}

void PenPathGroupItem::insertPenPathItem(PenPathItem *piece, int index)
{
    piece->groupItem = this;
    m_penPathItemList.insert(qBound(0, index, m_penPathItemList.size()), piece);
}

void PenPathGroupItem::removeFromGroup(PenPathItem *piece)
{
    m_penPathItemList.removeOne(piece);
}

void PenPathGroupItem::removeAtFromGroup(int index)
{
    if (index >= 0 && index < m_penPathItemList.size())
        m_penPathItemList.removeAt(index);
}
