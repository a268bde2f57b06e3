/*
 * Erases pen strokes along the path of an eraser picture. Each press or move sets m_curPos and
 * calls earse(), which sweeps from m_lastPos, asks the scene for the items in reach, clears pixels
 * of stamps and cuts the lines of pen pieces. Cuts take effect at once and are noted in
 * m_recordList, while the strokes and stamps met on the way are gathered in m_groupList and
 * m_tuAnItemList. endGesture then splits strokes that have gaps, records the stamps and hands the
 * whole list to RecordManager in one call, so a gesture must be closed before another begins.
 */
#include "input/EarseOperModel.h"

#include "canvas/SizeControl.h"
#include "geometry/EraserGeometry.h"
#include "geometry/PieceCut.h"
#include "input/EraserSettings.h"
#include "input/OperationScene.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTouchEvent>
#include <QtDebug>

#include <algorithm>
#include <cmath>

EarseOperModel::EarseOperModel()
    : BaseOperation(UOT_Earse)
    , m_earseSize(SizeControl::getInstance()->getNewSize(EraserSettings::DesignSize))
    , m_earsePixmap(EraserSettings::PicturePath)
{
    // One picture pixel per screen pixel, whatever the "@2x" name says.
    m_earsePixmap.setDevicePixelRatio(1.0);
}

bool EarseOperModel::changes(QGraphicsItem const *item)
{
    if (!item)
        return false;
    if (item->type() == BoardItemType::PenTuAnPath)
        return true;
    if (item->type() != BoardItemType::PenPath)
        return false;
    auto const *piece = static_cast<PenPathItem const *>(item);
    // A piece counts only while its stroke lists it. earsePiece relies on this, as it uses
    // groupItem unchecked and records the piece's index in the stroke.
    return piece->groupItem && piece->groupItem->getPenPathItemIndex(const_cast<PenPathItem *>(piece)) >= 0;
}

void EarseOperModel::Start()
{
    // Records left from an earlier gesture are handed over now, so that they don't mix with those
    // of the next one.
    if (m_mousePressed || m_touchActive || !m_recordList.isEmpty())
        endGesture();
    m_mousePressed = false;
    m_touchActive = false;
}

void EarseOperModel::Finish()
{
    // The gesture is closed before the items go, since endGesture still hides the picture.
    if (m_mousePressed || m_touchActive || !m_recordList.isEmpty())
        endGesture();
    if (m_earseItem) {
        if (m_earseItem->scene())
            m_earseItem->scene()->removeItem(m_earseItem);
        delete m_earseItem;
        // With the pointer null, the next press makes a new picture through initEarse.
        m_earseItem = nullptr;
    }
    if (m_earsePathItem) {
        if (m_earsePathItem->scene())
            m_earsePathItem->scene()->removeItem(m_earsePathItem);
        delete m_earsePathItem;
        m_earsePathItem = nullptr;
    }
    m_mousePressed = false;
    m_touchActive = false;
}

void EarseOperModel::Clear()
{
    // Unlike Finish, this forgets the two items without deleting them, so whoever calls it must
    // see to their removal.
    m_earseItem = nullptr;
    m_earsePathItem = nullptr;
}

void EarseOperModel::updateEraseSize(QSize const &size)
{
    m_earseSize = size;
    updateEarseSize();
}

void EarseOperModel::initEarse(QPointF const &pos)
{
    // Picture and sweep item are created together here and dropped together in Finish and Clear.
    // So whenever m_earseItem exists, m_earsePathItem does too, and earse() can use it unchecked.
    if (!m_scene || m_earseItem)
        return;
    m_earseItem = new QGraphicsPixmapItem;
    m_earseItem->setZValue(EraserSettings::PictureZ);
    m_scene->addItem(m_earseItem);
    m_earseItem->setPixmap(m_earsePixmap.scaled(m_earseSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // The picture is moved by its offset while the item itself stays at the origin, so the offset
    // is its top-left corner in the scene; earse() reads it back that way.
    m_earseItem->setOffset(pos);
    QRectF const bounds = m_earseItem->boundingRect();
    m_earseOffsetSize = QSize(int(0.5 * bounds.width()), int(0.5 * bounds.height()));
    qDebug() << "eraser picture" << m_earseSize << "half" << m_earseOffsetSize;
    if (!m_earsePathItem) {
        m_earsePathItem = new QGraphicsPathItem;
        m_earsePathItem->setPen(
            QPen(QBrush(Qt::white), EraserSettings::SweepPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        m_scene->addItem(m_earsePathItem);
    }
}

void EarseOperModel::updateEarseSize()
{
    // Without a picture the stored size is enough, as initEarse scales to it later.
    if (!m_earseItem)
        return;
    m_earseItem->setPixmap(m_earsePixmap.scaled(m_earseSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QRectF const bounds = m_earseItem->boundingRect();
    m_earseOffsetSize = QSize(int(0.5 * bounds.width()), int(0.5 * bounds.height()));
    qDebug() << "eraser picture" << m_earseSize << "half" << m_earseOffsetSize;
}

void EarseOperModel::centrePicture(QPointF const &pos)
{
    // A 40 by 60 picture centred on (100, 100) gets the offset (80, 70).
    m_earseItem->setOffset(pos - QPointF(m_earseOffsetSize.width(), m_earseOffsetSize.height()));
}

void EarseOperModel::raisePicture()
{
    // A long page's z counter passes the picture's own value.
    qreal top = EraserSettings::PictureZ - 1;
    // Only items without a parent are compared, because a child's z value ranks it just among its
    // siblings. Leaving out the eraser's own items keeps the picture from climbing by one with
    // each gesture. If the highest item is at PictureZ + 5 the picture goes to PictureZ + 6; if
    // all are lower it stays at PictureZ.
    for (QGraphicsItem *item : m_scene->items()) {
        if (!item->parentItem() && item != m_earseItem && item != m_earsePathItem)
            top = std::max(top, item->zValue());
    }
    m_earseItem->setZValue(top + 1);
}

void EarseOperModel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A gesture still open, by mouse or touch, is closed as its own step before this one starts.
    if (m_mousePressed || m_touchActive)
        endGesture();
    QPointF const pos(event->pos());
    initEarse(pos);
    if (!m_earseItem)
        return;
    m_mousePressed = true;
    raisePicture();
    m_earseItem->show();
    centrePicture(pos);
    // Equal positions give the first sweep no travel, so a plain click erases just where the
    // picture stands.
    m_lastPos = m_curPos = pos;
    m_groupList.clear();
    m_tuAnItemList.clear();
    earse();
}

void EarseOperModel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mousePressed || !m_earseItem)
        return;
    QPointF const pos(event->pos());
    centrePicture(pos);
    m_curPos = pos;
    earse();
    // The last position moves on only after the sweep has used it. Each sweep then starts where
    // the one before ended, and a fast move leaves no gap.
    m_lastPos = pos;
}

void EarseOperModel::mouseReleaseEvent(QMouseEvent *)
{
    // This runs for a release without a press as well; with empty lists it only hides the picture
    // and resets the flags.
    endGesture();
}

void EarseOperModel::touchBegine(QTouchEvent *event)
{
    if (m_mousePressed || m_touchActive)
        endGesture();
    m_groupList.clear();
    m_tuAnItemList.clear();
    QList<QTouchEvent::TouchPoint> const points = event->touchPoints();
    if (points.isEmpty())
        return;
    // With exactly three touch points the leftmost one erases, otherwise the first in the list.
    QTouchEvent::TouchPoint const &erasing = points.at(points.size() == 3 ? getLeftTouchIndex(event) : 0);
    QPointF const pos = erasing.pos();
    initEarse(pos);
    if (!m_earseItem)
        return;
    m_touchActive = true;
    raisePicture();
    // This corner position is provisional: touchPrivate centres the picture when it handles the
    // point as pressed.
    m_earseItem->setOffset(pos);
    m_touchId = erasing.id();
    m_lastPos = m_curPos = pos;
    touchPrivate(event);
}

void EarseOperModel::touchUpdate(QTouchEvent *event)
{
    touchPrivate(event);
}

void EarseOperModel::touchEnd(QTouchEvent *)
{
    qDebug() << "eraser gesture ends with" << m_recordList.size() << "records";
    endGesture();
}

int EarseOperModel::getLeftTouchIndex(QTouchEvent *event)
{
    QList<QTouchEvent::TouchPoint> const points = event->touchPoints();
    int left = 0;
    for (int i = 1; i < std::min(3, int(points.size())); ++i) {
        // The strict comparison keeps the earlier point when two are equally far left. For x
        // values 300, 120 and 200 the result is index 1.
        if (points.at(i).pos().x() < points.at(left).pos().x())
            left = i;
    }
    return left;
}

void EarseOperModel::touchPrivate(QTouchEvent *event)
{
    if (!m_earseItem)
        return;
    QList<QTouchEvent::TouchPoint> const points = event->touchPoints();
    for (QTouchEvent::TouchPoint const &point : points) {
        if (point.id() != m_touchId)
            continue;
        if (point.state() == Qt::TouchPointPressed) {
            m_earseItem->show();
            centrePicture(point.pos());
            m_curPos = m_lastPos = point.pos();
            earse();
        } else if (point.state() == Qt::TouchPointMoved) {
            centrePicture(point.pos());
            m_curPos = point.pos();
            earse();
            m_lastPos = point.pos();
        } else if (point.state() == Qt::TouchPointReleased) {
            // The eraser goes on with another finger, from the lifted one's place.
            auto const other = std::find_if(points.cbegin(), points.cend(),
                                            [this](QTouchEvent::TouchPoint const &p) { return p.id() != m_touchId; });
            // With no other finger to take over, nothing is erased here and touchEnd closes the
            // gesture.
            if (other == points.cend())
                continue;
            // The loop goes on with the new id. If this finger comes later in the list as moved,
            // it is handled again, but with no travel left, since m_lastPos is by then its own
            // position.
            m_touchId = other->id();
            centrePicture(other->pos());
            m_curPos = other->pos();
            earse();
            m_lastPos = other->pos();
        }
    }
}

QString EarseOperModel::pageId() const
{
    return m_scene ? m_scene->currentPageId() : QString();
}

void EarseOperModel::earse()
{
    // The rectangle comes from the picture, so callers must centre it on the new position before
    // calling this.
    QRectF const rect(m_earseItem->offset(), m_earseItem->pixmap().size());
    QPainterPath swept;
    BoardGeometry::getEarsePath(swept, rect, m_lastPos, m_curPos);
    // The scene looks for candidates by means of this item, so it has to carry the current sweep
    // before the query.
    m_earsePathItem->setPath(swept);
    m_earsePathItem->show();
    m_earsePathItem->update();
    QList<QGraphicsItem *> const candidates = m_scene->eraserCandidates(m_earsePathItem);
    // The list is fetched before any cutting, so parts that splitPiece adds during the loop are
    // not visited in the same sweep.
    for (QGraphicsItem *candidate : candidates) {
        if (candidate->type() == BoardItemType::PenTuAnPath)
            earseStamp(static_cast<PenTuAnPathItem *>(candidate), swept);
        else if (changes(candidate))
            earsePiece(static_cast<PenPathItem *>(candidate), rect);
    }
    m_earsePathItem->hide();
}

void EarseOperModel::earseStamp(PenTuAnPathItem *stamp, QPainterPath const &swept)
{
    QRectF const r = stamp->boundingRect();
    // The size is the distance between the rounded edges, not the rounded width. From x 0.4 and
    // width 10.2 the edges round to 0 and 11, giving 11 pixels where rounding the width alone
    // would give 10.
    int const width = qRound(r.x() + r.width()) - qRound(r.x());
    int const height = qRound(r.y() + r.height()) - qRound(r.y());
    // At least one pixel each way, because a painter can't work on a null pixmap.
    QPixmap erased(std::max(width, 1), std::max(height, 1));
    erased.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the pixmap is handed to the stamp; Qt does
        // not allow a pixmap to be reassigned while it is painted on.
        QPainter painter(&erased);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPixmap const current = stamp->pixmap();
        painter.drawPixmap(QRectF(0, 0, width, height), current, QRectF(current.rect()));
        QPainterPath local = swept.translated(-r.x(), -r.y());
        // The pixmap holds the stamp unturned, so the sweep is turned back by the stamp's angle
        // about its centre. The last translate in the chain applies to the points first.
        if (std::abs(stamp->angle()) > 1e-5) {
            QPointF const centre(int(r.width() / 2), int(r.height() / 2));
            local = QTransform()
                        .translate(centre.x(), centre.y())
                        .rotate(-stamp->angle())
                        .translate(-centre.x(), -centre.y())
                        .map(local);
        }
        // In this mode the covered pixels become transparent whatever the brush; ordinary painting
        // with a transparent brush would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(local, QBrush(Qt::transparent, Qt::SolidPattern));
    }
    // The shape has to follow the pixels, because updatePenTuAn judges by shape() whether anything
    // of a stroke is left.
    stamp->subShapePath(swept);
    stamp->setPixmap(erased);
    stamp->update();
    // Each stamp is listed once, so a gesture that crosses it many times still yields one record
    // for it.
    if (!m_tuAnItemList.contains(stamp))
        m_tuAnItemList.append(stamp);
}

void EarseOperModel::earsePiece(PenPathItem *piece, QRectF const &rect)
{
    PenPathGroupItem *stroke = piece->groupItem;
    // The stroke is noted even if this piece turns out unchanged; updateGroup moves pieces only
    // where it finds a gap.
    if (!m_groupList.contains(stroke))
        m_groupList.append(stroke);

    BoardGeometry::PieceCutRule rule;
    rule.margin = piece->getShapeOuterWidth();
    rule.join = BoardGeometry::PointJoin::Coarse;
    rule.reportsUnchanged = true;
    rule.segmentJoin = BoardGeometry::WholeSegmentJoin::AtStart;
    rule.comparesEveryPoint = true;
    BoardGeometry::PieceCut const cut = BoardGeometry::cutPiece(piece->getPolygon(), {rect, m_lastPos, m_curPos}, rule);
    qDebug() << "eraser cut" << piece->uid() << "into" << cut.resultList.size() << "parts";

    switch (cut.outcome) {
    case BoardGeometry::PieceCutOutcome::Unchanged:
        return;
    case BoardGeometry::PieceCutOutcome::NothingLeft: {
        // The index is read before the removal, as afterwards the stroke no longer lists the piece
        // and the record would lose its place.
        int const index = stroke->getPenPathItemIndex(piece);
        stroke->removeFromGroup(piece);
        m_recordList.append(RecordToolkit::CreateRemoveFromGroupRecord(pageId(), piece->uid(), stroke->uid(), index));
        m_scene->removeNewItem(piece, false);
        m_recordList.append(RecordToolkit::CreateRemoveRecord(pageId(), piece->uid(), piece));
        return;
    }
    case BoardGeometry::PieceCutOutcome::PartsLeft:
        splitPiece(piece, stroke, cut.resultList);
        return;
    }
}

void EarseOperModel::splitPiece(PenPathItem *piece, PenPathGroupItem *stroke, QList<QPolygonF> const &parts)
{
    QPainterPath newPath;
    // The first part stays in the existing piece, which keeps its uid; only the further parts
    // become new items.
    newPath.addPolygon(parts.first());
    QPainterPath oldPath;
    piece->getPath(&oldPath);
    piece->setPath(newPath);
    QPainterPathStroker stroker;
    stroker.setWidth(piece->style().width);
    // The area of the old line is repainted at its full width, since the shortened piece no longer
    // covers the part that was erased.
    m_scene->update(stroker.createStroke(oldPath).boundingRect());
    // The record takes both paths, so oldPath had to be read before setPath replaced it.
    m_recordList.append(RecordToolkit::CreatePathChangedRecord(pageId(), piece->uid(), oldPath, newPath));

    for (int k = 1; k < parts.size(); ++k) {
        auto *added = new PenPathItem;
        QPainterPath path;
        path.addPolygon(parts.at(k));
        added->setPath(path);
        added->setStyle(piece->style());
        added->drawFinish();
        int const index = stroke->getPenPathItemIndex(piece) + 1;
        stroke->insertPenPathItem(added, index);
        m_scene->addNewItem(added, false, true);
        // The part takes the depth of the piece it was cut from, so it doesn't jump over or under
        // strokes that cross it.
        added->setZValue(piece->zValue());
        // The record that adds the item precedes the one that puts it into the stroke, in the
        // order the steps were done.
        m_recordList.append(RecordToolkit::CreateAddRecord(pageId(), added->uid(), added));
        m_recordList.append(RecordToolkit::CreateAddToGroupRecord(pageId(), added->uid(), stroke->uid(), index));
    }
}

void EarseOperModel::endGesture()
{
    // Both calls append to m_recordList, so they have to run before the list is handed over below.
    updateGroup();
    updatePenTuAn();
    // A later release must not regroup these again: an undo may since have
    // joined them, or a dropped redo step freed them.
    m_groupList.clear();
    m_tuAnItemList.clear();
    if (m_earseItem)
        m_earseItem->hide();
    m_mousePressed = false;
    m_touchActive = false;
    // A gesture that changed nothing leaves no empty undo step.
    if (m_recordList.isEmpty())
        return;
    RecordManager::GetInstance()->AddMultiRecord(m_recordList);
    m_recordList.clear();
}

void EarseOperModel::updateGroup()
{
    for (PenPathGroupItem *stroke : qAsConst(m_groupList)) {
        // Pieces on show only: a stroke also lists its pieces that are off the
        // page until an undo brings them back, and the scene applies no record
        // to an item off the page.
        QList<PenPathItem *> pieces = stroke->getPenPathItemList();
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [this](PenPathItem *piece) { return piece->scene() != m_scene; }),
                     pieces.end());
        if (pieces.isEmpty()) {
            qDebug() << "eraser left stroke" << stroke->uid() << "empty";
            continue;
        }
        PenPathGroupItem *current = nullptr;
        // The walk goes over a copy of the stroke's list, so moving pieces out doesn't disturb it.
        // With pieces 1 to 4 and a gap after 2, pieces 1 and 2 stay while 3 and 4 move to one new
        // stroke; a further gap after 3 gives piece 4 a stroke of its own.
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            QPainterPath before, after;
            pieces.at(i)->getPath(&before);
            pieces.at(i + 1)->getPath(&after);
            // Two neighbours belong together when one ends at the point where the next starts.
            if (before.pointAtPercent(1.0) != after.pointAtPercent(0.0)) {
                current = new PenPathGroupItem;
                current->setStyle(stroke->style());
                current->setZValue(stroke->zValue());
                current->setScene(m_scene);
                m_scene->addNewItem(current, false, false);
                // The new stroke is recorded before any piece moves into it, because the records
                // of those moves name it by its uid.
                m_recordList.append(RecordToolkit::CreateAddRecord(pageId(), current->uid(), current));
            }
            // Until the first gap current is null, and the pieces stay in the old stroke.
            if (current)
                moveIntoStroke(pieces.at(i + 1), stroke, current);
        }
    }
}

void EarseOperModel::moveIntoStroke(PenPathItem *piece, PenPathGroupItem *from, PenPathGroupItem *to)
{
    // As in earsePiece, the index has to be read while the stroke still lists the piece.
    int const index = from->getPenPathItemIndex(piece);
    piece->update();
    from->removeFromGroup(piece);
    m_recordList.append(RecordToolkit::CreateRemoveFromGroupRecord(pageId(), piece->uid(), from->uid(), index));
    // The count before appending is the index the piece gets: in a stroke of two pieces it lands
    // at 2.
    int const count = to->getPenPathItemList().size();
    to->appendPenPathItem(piece);
    m_recordList.append(RecordToolkit::CreateAddToGroupRecord(pageId(), piece->uid(), to->uid(), count));
}

void EarseOperModel::updatePenTuAn()
{
    QList<PenTuAnPathGroupItem *> strokes;
    for (PenTuAnPathItem *stamp : qAsConst(m_tuAnItemList)) {
        // One record covers all the sweeps of the gesture over this stamp: its present pixmap and
        // shape beside those from getOriPixmap and getOriShapePath.
        m_recordList.append(RecordToolkit::CreatePenTuAnChangedRecord(
            pageId(), stamp->uid(), stamp->pixmap(), stamp->getOriPixmap(), stamp->shape(), stamp->getOriShapePath()));
        stamp->drawFinish();
        // Collecting each stroke once keeps an emptied one from being removed and recorded twice.
        if (stamp->groupItem && !strokes.contains(stamp->groupItem))
            strokes.append(stamp->groupItem);
    }
    for (PenTuAnPathGroupItem *stroke : qAsConst(strokes)) {
        QList<PenTuAnPathItem *> const stamps = stroke->getPenTuAnPathItemList();
        // A stroke goes only when none of its stamps has any shape left; a single remaining scrap
        // keeps it, along with its emptied stamps.
        bool const empty = std::none_of(stamps.cbegin(), stamps.cend(),
                                        [](PenTuAnPathItem *stamp) { return !stamp->shape().isEmpty(); });
        if (!empty)
            continue;
        m_scene->removeNewItem(stroke, false);
        m_recordList.append(RecordToolkit::CreateRemoveRecord(pageId(), stroke->uid(), stroke));
    }
}
