/*
 * Applies undo records to the current page, a group at a time. undoRecord() walks the group
 * backwards and redoRecord() forwards; for each record recordTarget() finds the item or rejects
 * the record, and undoOne() or redoOne() then applies the old or new state by record type. A
 * rejected record is skipped and the rest of the group still runs. The ids of the applied records
 * finally decide whether the selection frame has to follow.
 */
#include "scene/MyScene.h"

#include "pages/PPTEditSliderData.h"
#include "scene/SceneItemKinds.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PathItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecodeShapeRotateData.h"
#include "undo/RecordPenPathItemAddOrDeleteData.h"
#include "undo/RecordPenTuAnItemChangeData.h"
#include "undo/RecordShapeAddOrDelateData.h"
#include "undo/RecordShapeMoveData.h"
#include "undo/RecordShapePathData.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordShapeScaleData.h"
#include "undo/RecordShapeZIndexData.h"
#include "undo/RecordToolkit.h"

#include <QSet>

#include <algorithm>

namespace {

// The sign is -1 for undo and 1 for redo, so a recorded turn of 30 is undone with -30. Pen pieces
// turn about the recorded centre; other items are given the angle alone.
void turn(BaseGraphicsItem *item, RecodeShapeRotateData const &record, double sign)
{
    const double angle = sign * record.getRotateAngle();
    if (SceneItemKinds::isPenPiece(item))
        item->rotate(angle, record.getCenterPos(), true);
    else
        item->setCenterRotate(angle, true);
}

// The factors and fixed point of a scale record, or their inverse.
void scale(BaseGraphicsItem *item, RecordShapeScaleData const &record, bool inverse)
{
    double sx = 1.0;
    double sy = 1.0;
    QPointF center(0, 0);
    record.getData(&sx, &sy, &center);
    // Recorded factors of 2 and 0.5 are undone with 0.5 and 2 about the same fixed point, which
    // brings the item back to its old size and place.
    if (inverse)
        item->scale(1.0 / sx, 1.0 / sy, center, true);
    else
        item->scale(sx, sy, center, true);
}

// The piece goes back into its stroke at the recorded place, or leaves that place.
void changeStroke(RecordPenPathItemAddOrDeleteData const &change, BaseGraphicsItem *item, PenPathGroupItem *stroke,
                  bool putBack)
{
    // The cast relies on recordTarget(), which rejects such a record when its item is no
    // PenPathItem. Taking out goes by the recorded index alone, so the stroke's pieces must stand
    // in the order they had when the record was made; replaying records in strict sequence keeps
    // that so.
    if (putBack)
        stroke->insertPenPathItem(static_cast<PenPathItem *>(item), change.index());
    else
        stroke->removeAtFromGroup(change.index());
}

void setStampState(BaseGraphicsItem *item, QPixmap const &pixmap, QPainterPath const &outline)
{
    // recordTarget() has already checked the class for StampErased records.
    auto *stamp = static_cast<PenTuAnPathItem *>(item);
    stamp->setPixmap(pixmap);
    stamp->setShapePath(outline);
    stamp->drawFinish();
}

void setPathOf(BaseGraphicsItem *item, QPainterPath const *path)
{
    // An item that is no PathItem, or a record without a path, changes nothing.
    if (auto *pathItem = dynamic_cast<PathItem *>(item); pathItem && path)
        pathItem->setPath(*path);
}

// An addition or removal record notes whether it is undone: that decides
// whether it holds its item off the page.
void noteUndone(BaseRecord *record, bool undone)
{
    if (auto *change = qobject_cast<RecordShapeAddOrDelateData *>(record))
        change->setUndone(undone);
}

} // namespace

// The page's own table is asked first. The pointer kept in the record serves only when the page
// has no such item and the record is of the type that brings one back: ItemRemoved for undo,
// ItemAdded for redo. Any other record about an item off the page yields null and is skipped.
BaseGraphicsItem *MyScene::recordTarget(BaseRecord *record, int bringsBackType) const
{
    if (!record || record->category != RecordCategory::Item || record->itemId.isEmpty() || !m_page)
        return nullptr;
    BaseGraphicsItem *item = m_page->queryItem(record->itemId);
    if (!item && record->type == bringsBackType) {
        auto *added = qobject_cast<RecordShapeAddOrDelateData *>(record);
        item = added ? added->item : nullptr;
    }
    if (!item)
        return nullptr;
    // These checks are what allow undoOne() and redoOne() to use static_cast and to use the stroke
    // they look up without a null test. A new record type whose handling casts the item needs its
    // check here.
    switch (record->type) {
    case RecordType::PieceLeftStroke:
    case RecordType::PieceEnteredStroke: {
        const auto *change = static_cast<RecordPenPathItemAddOrDeleteData *>(record);
        if (!dynamic_cast<PenPathGroupItem *>(queryItem(change->oriGroupItemID())) ||
            !dynamic_cast<PenPathItem *>(item))
            return nullptr;
        break;
    }
    case RecordType::StampErased:
        if (!dynamic_cast<PenTuAnPathItem *>(item))
            return nullptr;
        break;
    default:
        break;
    }
    return item;
}

void MyScene::undoRecord(QList<BaseRecord *> const &group)
{
    QList<QString> applied;
    // Later records build on earlier ones. If a group adds an item and then moves it, the move is
    // taken back while the item is still on the page, and only then is the item removed.
    for (auto it = group.crbegin(); it != group.crend(); ++it) {
        BaseGraphicsItem *item = recordTarget(*it, RecordType::ItemRemoved);
        if (!item)
            continue;
        applied.append((*it)->itemId);
        undoOne(*it, item);
    }
    updateSelectRectAfterRecord(applied);
    update();
}

void MyScene::redoRecord(QList<BaseRecord *> const &group)
{
    QList<QString> applied;
    for (BaseRecord *record : group) {
        BaseGraphicsItem *item = recordTarget(record, RecordType::ItemAdded);
        if (!item)
            continue;
        applied.append(record->itemId);
        redoOne(record, item);
    }
    updateSelectRectAfterRecord(applied);
    update();
}

// record->type alone decides which class the record is cast to, so type and class must agree.
// Types without a case change nothing.
void MyScene::undoOne(BaseRecord *record, BaseGraphicsItem *item)
{
    switch (record->type) {
    case RecordType::ItemAdded:
        removeNewItem(record->itemId, false);
        noteUndone(record, true);
        break;
    case RecordType::ItemRemoved:
        // A stroke is never shown itself; its pieces come back through their own records.
        addNewItem(item, false, !SceneItemKinds::isStrokeGroup(item));
        noteUndone(record, true);
        break;
    case RecordType::ItemMoved: {
        const QPointF offset = static_cast<RecordShapeMoveData *>(record)->getMovePos();
        // A recorded offset of (5, -3) is undone by moving (-5, 3).
        item->move(-offset.x(), -offset.y(), true);
        break;
    }
    case RecordType::ItemRotated:
        turn(item, *static_cast<RecodeShapeRotateData *>(record), -1.0);
        break;
    case RecordType::ItemScaled:
        scale(item, *static_cast<RecordShapeScaleData *>(record), true);
        break;
    case RecordType::ItemZChanged:
        item->setZValue(static_cast<RecordShapeZIndexData *>(record)->getOldZIndex());
        break;
    case RecordType::ItemProperty:
        RecordToolkit::ShapePropertyUndo(static_cast<RecordShapePropertyData *>(record), item);
        break;
    case RecordType::ItemPathChanged:
        setPathOf(item, static_cast<RecordShapePathData *>(record)->getOldPath());
        break;
    case RecordType::PieceLeftStroke:
    case RecordType::PieceEnteredStroke: {
        auto *change = static_cast<RecordPenPathItemAddOrDeleteData *>(record);
        auto *stroke = static_cast<PenPathGroupItem *>(queryItem(change->oriGroupItemID()));
        // Undo reverses the event: a piece that left its stroke is put back, and one that entered
        // is taken out. redoOne() passes the opposite condition.
        changeStroke(*change, item, stroke, record->type == RecordType::PieceLeftStroke);
        break;
    }
    case RecordType::StampErased: {
        auto *change = static_cast<RecordPenTuAnItemChangeData *>(record);
        setStampState(item, change->getOriPixmap(), change->getOriPath());
        break;
    }
    default:
        break;
    }
}

void MyScene::redoOne(BaseRecord *record, BaseGraphicsItem *item)
{
    switch (record->type) {
    case RecordType::ItemAdded:
        // After an undo the page may no longer list the item; recordTarget() then supplied it from
        // the record.
        addNewItem(item, false, !SceneItemKinds::isStrokeGroup(item));
        noteUndone(record, false);
        break;
    case RecordType::ItemRemoved:
        removeNewItem(record->itemId, false);
        noteUndone(record, false);
        break;
    case RecordType::ItemMoved: {
        const QPointF offset = static_cast<RecordShapeMoveData *>(record)->getMovePos();
        item->move(offset.x(), offset.y(), true);
        break;
    }
    case RecordType::ItemRotated:
        turn(item, *static_cast<RecodeShapeRotateData *>(record), 1.0);
        break;
    case RecordType::ItemScaled:
        scale(item, *static_cast<RecordShapeScaleData *>(record), false);
        break;
    case RecordType::ItemZChanged:
        item->setZValue(static_cast<RecordShapeZIndexData *>(record)->getNewZIndex());
        break;
    case RecordType::ItemProperty:
        RecordToolkit::ShapePropertyRedo(static_cast<RecordShapePropertyData *>(record), item);
        break;
    case RecordType::ItemPathChanged:
        setPathOf(item, static_cast<RecordShapePathData *>(record)->getNewPath());
        break;
    case RecordType::PieceLeftStroke:
    case RecordType::PieceEnteredStroke: {
        auto *change = static_cast<RecordPenPathItemAddOrDeleteData *>(record);
        auto *stroke = static_cast<PenPathGroupItem *>(queryItem(change->oriGroupItemID()));
        changeStroke(*change, item, stroke, record->type == RecordType::PieceEnteredStroke);
        break;
    }
    case RecordType::StampErased: {
        auto *change = static_cast<RecordPenTuAnItemChangeData *>(record);
        setStampState(item, change->getNewPixmap(), change->getNewPath());
        break;
    }
    default:
        break;
    }
}

// Leaves the frame alone unless one of the changed items is selected. If a selected item is still
// listed but in no scene, the whole selection is dropped; otherwise the frame is fitted to the
// items again.
void MyScene::updateSelectRectAfterRecord(QList<QString> &uids)
{
    if (!m_page || !m_selectRect)
        return;
    // The uids are collected into a local set, which stays valid when the frame itself is deleted
    // below.
    QSet<QString> selected;
    m_selectRect->getSelectItemUIDList(selected);
    const bool touched =
        std::any_of(uids.cbegin(), uids.cend(), [&selected](QString const &uid) { return selected.contains(uid); });
    if (!touched)
        return;
    for (QString const &uid : qAsConst(selected)) {
        BaseGraphicsItem *item = m_page->queryItem(uid);
        if (item && !item->scene()) {
            onSelectItemChanged({});
            // The call above has deleted the frame and set m_selectRect to null, so the lines
            // after the loop must not run.
            return;
        }
    }
    m_selectRect->updateSelectRect();
    m_selectRect->update();
}
