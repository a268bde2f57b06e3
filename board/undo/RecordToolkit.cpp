/*
 * Builds the undo records for changes to items, stroke pieces and pages. Each factory allocates
 * the matching record class, fills in the ids and the change data, mostly through the helpers at
 * the top, and returns it as a plain BaseRecord. The setters used here are called on the concrete
 * class, so a record has to be complete before it is returned. Nothing is changed on the item or
 * page, and nothing is kept here between calls.
 */
#include "undo/RecordToolkit.h"

#include "undo/RecodeShapeRotateData.h"
#include "undo/RecordPenPathItemAddOrDeleteData.h"
#include "undo/RecordPenTuAnItemChangeData.h"
#include "undo/RecordShapeAddOrDelateData.h"
#include "undo/RecordShapeMoveData.h"
#include "undo/RecordShapePathData.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordShapeScaleData.h"
#include "undo/RecordShapeZIndexData.h"
#include "undo/RecordSliderAddOrDeteleData.h"

namespace {
// Sets the two ids that an item record needs and returns the pointer with its own type, so the
// caller can go on to that class's setters without a cast. The record must not be null.
template <typename Record> Record *itemRecord(Record *record, QString const &pageId, QString const &itemId)
{
    record->pageId = pageId;
    record->itemId = itemId;
    return record;
}

// Additions and removals share one class and differ only in the type number, which tells later
// readers which way the change went.
BaseRecord *addOrRemove(int type, QString const &pageId, QString const &itemId, BaseGraphicsItem *item)
{
    auto *record = itemRecord(new RecordShapeAddOrDelateData(type), pageId, itemId);
    record->setIem(item);
    return record;
}

BaseRecord *property(QString const &pageId, QString const &itemId, const char *key, QVariant const &oldValue,
                     QVariant const &newValue)
{
    // Both values go under the same key, since undo and redo look them up by the record's property
    // name. A width going from 3 to 8 leaves 3.0 as the old and 8.0 as the new value. The two
    // parameters have the same type, so exchanging them would compile but reverse undo and redo.
    auto *record = itemRecord(new RecordShapePropertyData(RecordType::ItemProperty), pageId, itemId);
    record->setNewData(key, newValue);
    record->setOldData(key, oldValue);
    return record;
}

BaseRecord *pieceInStroke(int type, QString const &pageId, QString const &pieceId, QString const &strokeId, int index)
{
    // The record's item id is the piece, not the stroke; the stroke id is set separately, together
    // with the place in the stroke.
    auto *record = itemRecord(new RecordPenPathItemAddOrDeleteData(type), pageId, pieceId);
    record->setOriGroupItemID(strokeId);
    record->setIndex(index);
    return record;
}

BaseRecord *pageRecord(int type, QString const &pageId, PPTEditSliderData *page, int index, int previousIndex)
{
    // Only the page id is set, so this does not go through itemRecord. For a page added at 2 while
    // page 1 was shown, index is 2 and previousIndex is 1.
    auto *record = new RecordSliderAddOrDeteleData(type);
    record->pageId = pageId;
    record->setSliderData(page);
    record->setIndex(index);
    record->setPreIndex(previousIndex);
    return record;
}
} // namespace

BaseRecord *RecordToolkit::CreateAddRecord(QString const &pageId, QString const &itemId, BaseGraphicsItem *item)
{
    return addOrRemove(RecordType::ItemAdded, pageId, itemId, item);
}

BaseRecord *RecordToolkit::CreateRemoveRecord(QString const &pageId, QString const &itemId, BaseGraphicsItem *item)
{
    return addOrRemove(RecordType::ItemRemoved, pageId, itemId, item);
}

BaseRecord *RecordToolkit::CreateMoveRecord(QString const &pageId, QString const &itemId, double dx, double dy)
{
    auto *record = itemRecord(new RecordShapeMoveData, pageId, itemId);
    record->setMovePos(QPointF(dx, dy));
    return record;
}

BaseRecord *RecordToolkit::CreateRoatetRecord(QString const &pageId, QString const &itemId, double angle,
                                              QPointF const &center)
{
    auto *record = itemRecord(new RecodeShapeRotateData, pageId, itemId);
    record->setRotate(angle, center);
    return record;
}

BaseRecord *RecordToolkit::CreateScaleRecord(QString const &pageId, QString const &itemId, double sx, double sy,
                                             QPointF const &center)
{
    auto *record = itemRecord(new RecordShapeScaleData, pageId, itemId);
    record->setData(sx, sy, center);
    return record;
}

BaseRecord *RecordToolkit::CreateZValueRecord(QString const &pageId, QString const &itemId, double oldZ, double newZ)
{
    auto *record = itemRecord(new RecordShapeZIndexData, pageId, itemId);
    record->setZIndex(oldZ, newZ);
    return record;
}

BaseRecord *RecordToolkit::CreateBorderColorRecord(QString const &pageId, QString const &itemId,
                                                   QString const &oldColor, QString const &newColor)
{
    return property(pageId, itemId, RecordProperty::BorderColor, oldColor, newColor);
}

BaseRecord *RecordToolkit::CreateBorderSizeRecord(QString const &pageId, QString const &itemId, double oldWidth,
                                                  double newWidth)
{
    return property(pageId, itemId, RecordProperty::BorderSize, oldWidth, newWidth);
}

BaseRecord *RecordToolkit::CreateBorderTypeRecord(QString const &pageId, QString const &itemId, QString const &oldStyle,
                                                  QString const &newStyle)
{
    // Text is stored as it comes; styleName() later passes it on unchanged.
    return property(pageId, itemId, RecordProperty::BorderTypeName, oldStyle, newStyle);
}

BaseRecord *RecordToolkit::CreateBorderTypeRecord(QString const &pageId, QString const &itemId, Qt::PenStyle oldStyle,
                                                  Qt::PenStyle newStyle)
{
    // The style is stored as a number under a key of its own, because QVariant does not accept a
    // Qt::PenStyle. Solid to dash is kept as 1 and 2, and styleName() turns the 2 into "dash" on
    // redo. A style it has no name for, such as Qt::DashDotDotLine, leaves the item unchanged.
    return property(pageId, itemId, RecordProperty::BorderType, static_cast<int>(oldStyle), static_cast<int>(newStyle));
}

BaseRecord *RecordToolkit::CreateFillColorRecord(QString const &pageId, QString const &itemId, QString const &oldColor,
                                                 QString const &newColor)
{
    return property(pageId, itemId, RecordProperty::FillColor, oldColor, newColor);
}

BaseRecord *RecordToolkit::CreatePathChangedRecord(QString const &pageId, QString const &itemId,
                                                   QPainterPath const &oldPath, QPainterPath const &newPath)
{
    auto *record = itemRecord(new RecordShapePathData, pageId, itemId);
    // setPath takes the new path first, while this factory takes the old one first. Both have the
    // same type, so the compiler would not notice a swap.
    record->setPath(newPath, oldPath);
    return record;
}

BaseRecord *RecordToolkit::CreateRemoveFromGroupRecord(QString const &pageId, QString const &pieceId,
                                                       QString const &strokeId, int index)
{
    return pieceInStroke(RecordType::PieceLeftStroke, pageId, pieceId, strokeId, index);
}

BaseRecord *RecordToolkit::CreateAddToGroupRecord(QString const &pageId, QString const &pieceId,
                                                  QString const &strokeId, int index)
{
    return pieceInStroke(RecordType::PieceEnteredStroke, pageId, pieceId, strokeId, index);
}

BaseRecord *RecordToolkit::CreatePenTuAnChangedRecord(QString const &pageId, QString const &stampId,
                                                      QPixmap const &newPixmap, QPixmap const &oldPixmap,
                                                      QPainterPath const &newPath, QPainterPath const &oldPath)
{
    auto *record = itemRecord(new RecordPenTuAnItemChangeData(RecordType::StampErased), pageId, stampId);
    record->setNewPixmap(newPixmap);
    record->setOriPixmap(oldPixmap);
    record->setNewPath(newPath);
    record->setOriPath(oldPath);
    return record;
}

BaseRecord *RecordToolkit::CreateAddSliderRecord(QString const &pageId, PPTEditSliderData *page, int index,
                                                 int previousIndex)
{
    return pageRecord(RecordType::PageAdded, pageId, page, index, previousIndex);
}

BaseRecord *RecordToolkit::CreateRemoveSliderRecord(QString const &pageId, PPTEditSliderData *page, int index,
                                                    int previousIndex)
{
    return pageRecord(RecordType::PageRemoved, pageId, page, index, previousIndex);
}
