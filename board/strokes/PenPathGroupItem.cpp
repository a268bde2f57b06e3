#include "strokes/PenPathGroupItem.h"
#include "geometry/PathOutline.h"

#include "canvas/BoardSceneInterface.h"
#include "geometry/StrokeTaper.h"
#include "geometry/TaperConstants.h"
#include "strokes/PenPathItem.h"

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
    const int count = m_strokePoints.size();
    if (count < 1)
        return;
    if (count == 1) {
        // A tap: a filled dot of the stroke's width.
        const QPointF p0 = m_strokePoints.first();
        const double radius = m_style.width * 0.5;
        QPainterPath dot;
        dot.moveTo(p0.x() - radius, p0.y() - radius);
        dot.addEllipse(QRectF(p0.x() - radius, p0.y() - radius, m_style.width, m_style.width));
        dot.closeSubpath();
        PenPathItem *piece = addPathToScene(int(radius), dot);
        piece->setSinglePnt(true);
        piece->update();
        return;
    }
    if (count == 2) {
        if (m_penPathItemList.isEmpty())
            return;
        startTail();
    } else {
        appendSegment();
    }
    const QPainterPath settled = settleSegments();
    if (!settled.isEmpty())
        mergeIntoFullPiece(settled);
    rebuildTail();
}

void PenPathGroupItem::startTail()
{
    PenPathItem *dot = m_penPathItemList.first();
    removeFromGroup(dot);
    delete dot; // also takes it out of the scene
    QPainterPath first(m_strokePoints.at(0));
    first.lineTo((m_strokePoints.at(0) + m_strokePoints.at(1)) / 2);
    m_tailSegments = {first};
}

void PenPathGroupItem::appendSegment()
{
    const int count = m_strokePoints.size();
    const QPointF control = m_strokePoints.at(count - 2);
    const QPointF end = (control + m_strokePoints.at(count - 1)) / 2;
    const QPointF start = m_tailSegments.isEmpty() ? m_strokePoints.first() : m_tailSegments.last().pointAtPercent(1.0);
    QPainterPath segment(start);
    segment.quadTo(control, end);
    m_tailSegments.append(StrokeTaper::cubToLine(segment));
}

QPainterPath PenPathGroupItem::settleSegments()
{
    QPainterPath settled;
    while (m_tailSegments.size() > TaperConstants::TailSegmentCount)
        settled = StrokeTaper::mergePath(settled, m_tailSegments.takeFirst());
    return settled;
}

void PenPathGroupItem::mergeIntoFullPiece(const QPainterPath &settled)
{
    if (!m_fullPiece) {
        addFullPiece(settled);
        return;
    }
    QPainterPath current;
    m_fullPiece->getPath(&current);
    const QPainterPath merged = StrokeTaper::mergePath(current, settled);
    if (merged.length() > TaperConstants::PieceLengthLimit)
        addFullPiece(settled);
    else
        m_fullPiece->setPath(merged);
}

void PenPathGroupItem::addFullPiece(const QPainterPath &path)
{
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

void PenPathGroupItem::rebuildTail()
{
    QPainterPath tail;
    for (const QPainterPath &segment : qAsConst(m_tailSegments))
        tail = StrokeTaper::mergePath(tail, segment);

    const double start = StrokeTaper::startWidth(m_style.width, m_tailSegments.size(), !m_fullPiece.isNull());
    const double minimum = StrokeTaper::minimumWidth(m_style.width, start);
    const QList<QPainterPath> chunks = StrokeTaper::cutTail(tail, start, minimum);
    if (chunks.isEmpty())
        return;

    // The tail's pieces are reshaped in place, and only the difference in
    // their number is added to or taken from the scene: taking items out of a
    // scene that holds a whole page of strokes costs time in proportion to the
    // page, which a pen must not feel.
    QList<QPointer<PenPathItem>> pieces;
    for (int j = 0; j < chunks.size(); ++j) {
        const int width = StrokeTaper::stretchWidth(start, j);
        PenPathItem *piece = j < m_tailPieces.size() ? m_tailPieces.at(j).data() : nullptr;
        if (piece) {
            piece->setStyle(styleOfWidth(width));
            piece->setPath(chunks.at(j));
        } else {
            piece = addPathToScene(width, chunks.at(j));
        }
        pieces.append(piece);
    }
    for (int j = m_tailPieces.size() - 1; j >= chunks.size(); --j) {
        PenPathItem *surplus = m_tailPieces.at(j).data();
        if (!surplus)
            continue;
        removeFromGroup(surplus);
        delete surplus;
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
    m_penPathItemList.append(piece);
    if (m_boardScene)
        m_boardScene->addItem(piece);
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
