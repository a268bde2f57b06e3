/*
 * Puts board items onto the current page and takes them off again. Additions make sure a page
 * exists, settle the item's z value, put it into the graphics scene and register it with the page
 * under its identifier. Removal undoes the last two steps but does not delete the item. Undo
 * records are made after the change, from the page id, the item's identifier and the item.
 */
#include "scene/MyScene.h"

#include "canvas/ElementTool.h"
#include "canvas/commonToolkit.h"
#include "pages/PPTEditSliderData.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenStrokeNode.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QMetaObject>

#include <memory>

void MyScene::addNewItem(BaseGraphicsItem *item, bool record, bool toScene)
{
    if (!item)
        return;
    checkSceneData();
    registerItem(item, toScene);
    if (record)
        RecordManager::GetInstance()->AddRecord(RecordToolkit::CreateAddRecord(m_page->id, item->uid(), item));
}

void MyScene::registerItem(BaseGraphicsItem *item, bool toScene)
{
    if (!item->data())
        item->adoptElementData(std::unique_ptr<BaseGraphicsItem::PPTElement>(ElementTool::FillDefaultElementData(item)),
                               true);
    // The identifier must be settled before the page registers the item, because it is the key for
    // later lookups and removal.
    if (item->uid().isEmpty())
        item->assignIdentity(commonToolkit::GetNewGUID());
    // A z value of 1.0 or more is kept, which lets a caller choose the stacking itself; an item at
    // 0 gets the next counter value.
    if (item->zValue() < 1.0)
        item->setZValue(getNewZValue());
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    if (toScene && item->scene() != this)
        addItem(item);
    m_page->addDrawItem(item->uid(), item);
}

void MyScene::addOldItem(BaseGraphicsItem *item)
{
    if (!item)
        return;
    checkSceneData();
    // Any earlier z value is replaced, so the order of the calls decides the stacking: the later
    // item lies on top.
    item->setZValue(getNewZValue());
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    if (item->scene() != this)
        addItem(item);
    m_page->addDrawItem(item->uid(), item);
}

void MyScene::addPenPathItems(QList<BaseGraphicsItem *> items, bool record, bool toScene)
{
    if (items.isEmpty())
        return;
    checkSceneData();
    BaseGraphicsItem *stroke = nullptr;
    if (auto *piece = dynamic_cast<PenPathItem *>(items.first()))
        stroke = piece->groupItem;
    else if (auto *stamp = dynamic_cast<PenTuAnPathItem *>(items.first()))
        stroke = stamp->groupItem;
    // The owning stroke goes first, so it is registered and recorded ahead of its pieces.
    if (stroke)
        items.prepend(stroke);

    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(items)) {
        if (!item)
            break;
        registerItem(item, toScene);
        if (record)
            records.append(RecordToolkit::CreateAddRecord(m_page->id, item->uid(), item));
    }
    if (!records.isEmpty())
        RecordManager::GetInstance()->AddMultiRecord(records);
    // Runs after the loop, when the stroke and its pieces are already registered. Without a
    // stroke, or with one of another kind, the cast gives null and nothing is gathered.
    if (auto *tapering = dynamic_cast<PenPathGroupItem *>(stroke))
        PenStrokeNode::gather(tapering);
}

void MyScene::removeNewItem(BaseGraphicsItem *item, bool record)
{
    if (!item)
        return;
    stopMedia(item);
    // The parent is read before removeItem, which detaches the item from it; afterwards the node
    // left behind could no longer be found.
    QGraphicsItem *node = item->parentItem();
    if (item->scene() == this) {
        removeItem(item);
        PenStrokeNode::deleteIfEmpty(node);
    }
    if (m_page)
        m_page->removeDrawItem(item->uid());
    if (record)
        RecordManager::GetInstance()->AddRecord(RecordToolkit::CreateRemoveRecord(currentPageId(), item->uid(), item));
}

void MyScene::removeNewItem(QString const &uid, bool record)
{
    if (BaseGraphicsItem *item = queryItem(uid))
        removeNewItem(item, record);
}

void MyScene::stopMedia(BaseGraphicsItem *item)
{
    // The media items' classes live above the scene; their pause is a signal.
    if (item->type() == BoardItemType::Video)
        QMetaObject::invokeMethod(item, "sigVideoPlay", Q_ARG(bool, false));
    else if (item->type() == BoardItemType::Audio)
        QMetaObject::invokeMethod(item, "sigAudioPlay", Q_ARG(bool, false));
}

void MyScene::paintItemsOfView(QPainter *painter, int numItems, QGraphicsItem *items[],
                               QStyleOptionGraphicsItem const options[], QWidget *viewport)
{
    drawItems(painter, numItems, items, options, viewport);
}
