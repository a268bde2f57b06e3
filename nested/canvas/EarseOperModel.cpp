/*
 * Erases pen strokes under a picture that follows the mouse or one finger. Each step sweeps the
 * picture's rectangle from mPrevious to mCurrent, finds the pieces it meets through a probe item,
 * and removes, shortens or splits them, noting the changes in mRecords. When the gesture ends,
 * updateGroup gives pieces that no longer meet their neighbour to new strokes, and the collected
 * records go to RecordManager as one undo group. endOpenGesture must run before Finish, which only
 * deletes the picture and the probe.
 */
#include "EarseOperModel.h"
#include "CommonUITool.h"
#include "MyScene.h"
#include "NestraConstants.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "RecordManager.h"
#include "ShapeRecords.h"
#include "geometry/EraserGeometry.h"
#include "geometry/PieceCut.h"

#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QPainterPathStroker>
#include <QTouchEvent>
#include <utility>

EarseOperModel::EarseOperModel() = default;

void EarseOperModel::initEarse(QPointF const &pos)
{
    // The picture and probe are built once and kept between gestures; after Finish the next press
    // builds them anew.
    if (mPicture || !mScene)
        return;
    earseSize = CommonUITool::GetNewSize(Nestra::EraserPictureSize.width(), Nestra::EraserPictureSize.height());
    QPixmap picture = QPixmap(Nestra::EraserPicture).scaled(earseSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // One picture pixel per screen pixel, whatever the file's "@2x" name says.
    picture.setDevicePixelRatio(1.0);
    mPicture = new QGraphicsPixmapItem(picture);
    mPicture->setZValue(Nestra::EraserPictureZ);
    mPicture->setOffset(pos);
    QRectF const bounds = mPicture->boundingRect();
    earseOffsetSize = QSize(static_cast<int>(0.5 * bounds.width()), static_cast<int>(0.5 * bounds.height()));
    mScene->addItem(mPicture);
    mProbe = new QGraphicsPathItem;
    mProbe->setPen(QPen(QBrush(Qt::white), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    mProbe->hide();
    mScene->addItem(mProbe);
}

void EarseOperModel::centrePicture(QPointF const &pos)
{
    // Shifting the offset instead of the position keeps boundingRect() in scene coordinates, as
    // earse and cutPiece use it.
    mPicture->setOffset(pos - QPointF(earseOffsetSize.width(), earseOffsetSize.height()));
}

void EarseOperModel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mScene)
        return;
    QPointF const pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    initEarse(pos);
    mPicture->show();
    centrePicture(pos);
    // Equal ends make the first step cover just the spot under the picture, so a tap erases too.
    mPrevious = mCurrent = pos;
    mTouchedStrokes.clear();
    earse();
    mIsPressed = true;
}

void EarseOperModel::mouseMoveEvent(QMouseEvent *event)
{
    if (!mIsPressed || !mPicture)
        return;
    QPointF const pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    centrePicture(pos);
    mCurrent = pos;
    earse();
    // Advanced only after erasing, so the next sweep starts where this one stopped: moves to (10,
    // 10) and then (60, 10) also cover what lies between.
    mPrevious = pos;
}

void EarseOperModel::mouseReleaseEvent(QMouseEvent *)
{
    endGesture();
}

void EarseOperModel::touchBegine(QTouchEvent *event)
{
    if (event->touchPoints().isEmpty() || !mScene)
        return;
    QTouchEvent::TouchPoint const &first = event->touchPoints().first();
    initEarse(first.pos());
    mTouchId = first.id();
    mTouchOpen = true;
    mPrevious = mCurrent = first.pos();
    mTouchedStrokes.clear();
    touchPrivate(event);
}

void EarseOperModel::touchUpdate(QTouchEvent *event)
{
    touchPrivate(event);
}

void EarseOperModel::touchEnd(QTouchEvent *)
{
    endGesture();
}

void EarseOperModel::touchPrivate(QTouchEvent *event)
{
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.id() != mTouchId || !mPicture)
            continue;
        if (point.state() == Qt::TouchPointPressed) {
            mPicture->show();
            centrePicture(point.pos());
            mCurrent = mPrevious = point.pos();
            earse();
        } else if (point.state() == Qt::TouchPointMoved && mTouchOpen) {
            // mTouchOpen is false once endOpenGesture has closed the gesture, so a finger still
            // down erases nothing until a new touch begins.
            centrePicture(point.pos());
            mCurrent = point.pos();
            earse();
            mPrevious = point.pos();
        }
    }
}

void EarseOperModel::endOpenGesture()
{
    if (mIsPressed || mTouchOpen)
        endGesture();
}

void EarseOperModel::endGesture()
{
    // Runs first because splitting the strokes adds to mRecords, and those entries belong in the
    // same undo group as the cuts.
    updateGroup();
    // A later release without a gesture must not split these strokes again;
    // an undo may since have rejoined them, or a dropped redo list destroyed
    // them.
    mTouchedStrokes.clear();
    if (mPicture)
        mPicture->hide();
    mIsPressed = false;
    mTouchOpen = false;
    if (mRecords.isEmpty())
        return;
    // The exchange empties mRecords as the records change owner, so the next gesture cannot hand
    // them over again.
    RecordManager::getInstance()->AddMultiRecord(std::exchange(mRecords, {}));
    if (mScene)
        mScene->sendSceneChanged();
}

void EarseOperModel::Finish()
{
    delete mPicture;
    mPicture = nullptr;
    delete mProbe;
    mProbe = nullptr;
}

void EarseOperModel::record(qint64 id, BaseRecord *made)
{
    mRecords.append({id, made->type, made});
}

void EarseOperModel::earse()
{
    QPainterPath swept;
    BoardGeometry::getEarsePath(swept, mPicture->boundingRect(), mPrevious, mCurrent);
    mProbe->setPath(swept);
    mProbe->show();
    mProbe->update();
    // Pieces made by this step are looked at by the next one only.
    for (QGraphicsItem *candidate : mProbe->collidingItems(Qt::IntersectsItemShape)) {
        if (candidate->type() == PenItem::Type)
            cutPiece(static_cast<PenItem *>(candidate));
    }
    mProbe->hide();
}

void EarseOperModel::cutPiece(PenItem *piece)
{
    PenGroupItem *stroke = piece->group();
    if (stroke && !mTouchedStrokes.contains(stroke))
        mTouchedStrokes.append(stroke);
    BoardGeometry::PieceCutRule rule;
    rule.margin = piece->getShapeOuterWidth();
    rule.join = BoardGeometry::PointJoin::Coarse;
    rule.reportsUnchanged = true;
    BoardGeometry::EraserMove const move{mPicture->boundingRect(), mPrevious, mCurrent};
    BoardGeometry::PieceCut const cut = BoardGeometry::cutPiece(piece->getPolygon(), move, rule);
    switch (cut.outcome) {
    case BoardGeometry::PieceCutOutcome::Unchanged:
        return;
    case BoardGeometry::PieceCutOutcome::NothingLeft: {
        auto *removed = new PenItemAddOrDeleteData(RecordPenItemRemoved);
        removed->setOriGroupItemID(stroke ? stroke->shapeID() : 0);
        // The index has to be read while the piece is still in the stroke; a piece without a
        // stroke records id 0 and index -1.
        removed->setIndex(stroke ? stroke->getPenPathItemIndex(piece) : -1);
        if (stroke)
            stroke->removeFromGroup(piece);
        // Taken off the scene but not deleted here, since the undo records refer to it by id.
        mScene->removeItem(piece);
        record(piece->shapeID(), removed);
        record(piece->shapeID(), new AddOrDelateRecord(RecordShapeDeleted));
        return;
    }
    case BoardGeometry::PieceCutOutcome::PartsLeft:
        splitPiece(piece, cut.resultList);
        return;
    }
}

// The first part stays in the existing piece, which keeps its id; each further part becomes a new
// piece with its own id and two records, added to the page and then inserted into the stroke.
// parts must not be empty.
void EarseOperModel::splitPiece(PenItem *piece, QList<QPolygonF> const &parts)
{
    QPainterPath newPath;
    newPath.addPolygon(parts.first());
    QPainterPath const oldPath = piece->getPath();
    piece->setPath(newPath);
    piece->setPen(piece->pen());
    QPainterPathStroker stroker;
    stroker.setWidth(piece->pen().widthF());
    // The shortened piece no longer covers the erased area, so the old outline's rectangle is
    // repainted explicitly.
    mScene->update(stroker.createStroke(oldPath).boundingRect());
    auto *changed = new PathChangedRecord;
    changed->setPath(oldPath, newPath);
    record(piece->shapeID(), changed);

    PenGroupItem *stroke = piece->group();
    for (int i = 1; i < parts.size(); ++i) {
        int const index = stroke ? stroke->getPenPathItemIndex(piece) : -1;
        auto *added = new PenItem(stroke ? stroke->penStyle() : PenStyle(), static_cast<int>(piece->zValue()));
        QPainterPath partPath;
        partPath.addPolygon(parts.at(i));
        added->setPath(partPath);
        added->setPen(piece->pen());
        qint64 const id = mScene->getNextShapeID();
        added->setShapeID(id);
        if (stroke)
            stroke->insertPenPathItem(added, index + 1);
        // The constructor got the z value cut to an int; this sets the exact one.
        added->setZValue(piece->zValue());
        mScene->InsertDrawMap(id, added);
        mScene->addItem(added);
        auto *addedRecord = new AddOrDelateRecord(RecordShapeAdded);
        addedRecord->shapeID = id;
        record(id, addedRecord);
        auto *inserted = new PenItemAddOrDeleteData(RecordPenItemInserted);
        inserted->setOriGroupItemID(stroke ? stroke->shapeID() : 0);
        inserted->setIndex(index + 1);
        record(id, inserted);
    }
}

// Walks neighbouring pieces and starts a new stroke at each gap. With pieces A, B, C, D and a gap
// after B, C opens the new stroke and D, which still meets C, follows it, while A and B stay. A
// later gap opens another stroke; with fewer than two pieces the loop does nothing.
void EarseOperModel::updateGroup()
{
    for (PenGroupItem *stroke : qAsConst(mTouchedStrokes)) {
        if (!stroke)
            continue;
        // Holds the order from before the moves, since moveIntoStroke takes pieces out of the
        // stroke during the loop.
        QList<PenItem *> const pieces = stroke->getPenPathItemList();
        PenGroupItem *current = nullptr;
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            PenItem *a = pieces.at(i);
            PenItem *b = pieces.at(i + 1);
            bool const joined = a->getPath().pointAtPercent(1.0) == b->getPath().pointAtPercent(0.0);
            if (!joined) {
                current = new PenGroupItem(stroke->penStyle(), static_cast<int>(stroke->zValue()));
                current->setZValue(stroke->zValue());
                current->setScene(mScene);
                qint64 const id = mScene->getNextShapeID();
                current->setShapeID(id);
                mScene->InsertDrawMap(id, current);
                mScene->addItem(current);
                auto *added = new AddOrDelateRecord(RecordShapeAdded);
                added->shapeID = id;
                record(id, added);
            }
            if (current)
                moveIntoStroke(b, stroke, current);
        }
    }
}

void EarseOperModel::moveIntoStroke(PenItem *piece, PenGroupItem *from, PenGroupItem *to)
{
    // Index at the moment of removal: moving C and then D out of A, B, C, D records 2 both times,
    // so putting D back and then C restores the order.
    int const index = from->getPenPathItemIndex(piece);
    piece->update();
    from->removeFromGroup(piece);
    auto *removed = new PenItemAddOrDeleteData(RecordPenItemRemoved);
    removed->setOriGroupItemID(from->shapeID());
    removed->setIndex(index);
    record(piece->shapeID(), removed);
    // The count before appending is the piece's index in the new stroke.
    int const count = to->getPenPathItemList().size();
    to->appendPenPathItem(piece);
    auto *inserted = new PenItemAddOrDeleteData(RecordPenItemInserted);
    inserted->setOriGroupItemID(to->shapeID());
    inserted->setIndex(count);
    record(piece->shapeID(), inserted);
}
