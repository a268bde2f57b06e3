/*
 * Shows one page at a time and applies undo and redo to it by item id. New items pass through
 * registerItem, which numbers them and enters them in the page's table. Taking an item out of the
 * scene leaves it in that table, so a later undo, redo or page switch can find it and put it back.
 * A page switch calls beforeChangedScene, clearScene and setSceneData in that order: the first
 * lists what is visible, the second empties the scene, the third adds the listed items of the new
 * page.
 */
#include "MyScene.h"
#include "BaseShapeObject.h"
#include "MyGraphicsView.h"
#include "NestraConstants.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "ShapeRecords.h"

#include <QDebug>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmapCache>
#include <QThreadPool>
#include <QTimer>
#include <utility>

MyScene::MyScene(QObject *parent)
    : QGraphicsScene(parent)
    , mBackgroundColor(Nestra::PageBackground)
{
    // Both settings apply to the whole process, not just this scene. The cache limit is in
    // kilobytes: 204800 is 200 MB.
    QPixmapCache::setCacheLimit(Nestra::PixmapCacheLimitKB);
    QThreadPool::globalInstance()->setMaxThreadCount(Nestra::GlobalPoolThreads);
    setBackgroundBrush(mBackgroundColor);
}

MyScene::~MyScene()
{
    // The page owns its items: the scene's own teardown must not destroy
    // them. Items that no page owns go with the scene.
    if (mSceneData)
        for (BaseShapeObject *item : pageItemsInScene())
            removeItem(item);
}

int MyScene::getNextZIndex()
{
    // The counter is raised before it is returned, unlike the shape id below: with both counters
    // at 100, the first z value is 101 and the first id is 100.
    return mSceneData ? ++mSceneData->mZIndex : 0;
}

qint64 MyScene::getNextShapeID()
{
    return mSceneData ? mSceneData->mNextShapeID++ : 0;
}

int MyScene::getMinZIndex() const
{
    auto const all = items();
    if (all.isEmpty())
        return 0;
    qreal lowest = all.first()->zValue();
    for (QGraphicsItem *item : all)
        lowest = qMin(lowest, item->zValue());
    // The cast cuts towards zero: 12.7 gives 12 and -0.5 gives 0.
    return static_cast<int>(lowest);
}

void MyScene::InsertDrawMap(qint64 id, BaseShapeObject *item)
{
    if (!item || !mSceneData)
        return;
    // The unique connection keeps an item that is stored again from emitting the change signal
    // twice for one drag.
    connect(item, &BaseShapeObject::posChanged, this, &MyScene::sceneLocalChanged, Qt::UniqueConnection);
    mSceneData->mShapeHash.insert(id, item);
}

// Callers must have a page: without one, id and z value would both be 0 and the item would not be
// stored. The z value comes from the rising counter, which puts a new item above those numbered
// before it. Without recording, the returned entry has a null record.
ShapeRecord MyScene::registerItem(BaseShapeObject *item, bool record)
{
    qint64 const id = getNextShapeID();
    item->setShapeID(id);
    item->setZValue(getNextZIndex());
    ShapeRecord entry{id, RecordShapeAdded, nullptr};
    if (record) {
        auto *added = new AddOrDelateRecord(RecordShapeAdded);
        added->shapeID = id;
        entry.record = added;
    }
    InsertDrawMap(id, item);
    return entry;
}

void MyScene::addPenItems(QList<PenItem *> items, bool, bool)
{
    if (items.isEmpty())
        return;
    // The group is read from the first piece only, so the pieces passed in must belong to one
    // stroke.
    PenGroupItem *group = items.first()->group();
    if (!mSceneData) {
        // The pieces outlive the group here, so their link to it is cut before it is deleted.
        for (PenItem *piece : items)
            piece->setGroup(nullptr);
        delete group;
        return;
    }
    ShapeOperRecord records;
    // The group takes the lowest number of the stroke: with the next id at 100 and three pieces,
    // the group gets 100 and the pieces 101 to 103.
    if (group)
        records.append(registerItem(group, true));
    for (PenItem *piece : items)
        records.append(registerItem(piece, true));
    RecordManager::getInstance()->AddMultiRecord(records);
}

void MyScene::addLocalGraphicsItem(QList<BaseShapeObject *> &items, bool record)
{
    if (items.isEmpty())
        return;
    // Items enter the scene even without a page; they then stay unregistered and belong to the
    // scene.
    for (BaseShapeObject *item : items)
        addItem(item);
    if (!mSceneData)
        return;
    ShapeOperRecord group;
    for (BaseShapeObject *item : items)
        group.append(registerItem(item, record));
    if (record)
        RecordManager::getInstance()->AddMultiRecord(group);
    update();
}

BaseShapeObject *MyScene::pageItem(qint64 id) const
{
    return mSceneData ? mSceneData->mShapeHash.value(id) : nullptr;
}

QList<BaseShapeObject *> MyScene::pageItemsInScene() const
{
    QList<BaseShapeObject *> found;
    for (QGraphicsItem *item : items()) {
        auto *shape = dynamic_cast<BaseShapeObject *>(item);
        // Comparing the pointer as well as the id leaves out shapes that are not in the page's
        // table, even if their id is used there by another item.
        if (shape && pageItem(shape->shapeID()) == shape)
            found.append(shape);
    }
    return found;
}

void MyScene::addItemByRecord(qint64 id)
{
    BaseShapeObject *item = pageItem(id);
    // An item that is already shown is skipped, so applying the same record twice does no more
    // than once.
    if (item && item->scene() != this)
        addItem(item);
}

void MyScene::removeItemByRecord(qint64 id)
{
    BaseShapeObject *item = pageItem(id);
    if (item && item->scene() == this)
        removeItem(item);
}

void MyScene::undoRecord(qint64 id, ShapeOperRecordType type, BaseRecord *record)
{
    if (!mSceneData || !applicable(type, record))
        return;
    // The table still holds items that are out of the scene, which is how an undone deletion finds
    // its item.
    BaseShapeObject *item = pageItem(id);
    if (!item) {
        qDebug() << "MyScene::undoRecord no item" << id << mSceneData->mShapeHash.contains(id) << (item == nullptr);
        return;
    }
    // The cases mirror redoRecord: what one adds or inserts, the other removes. A new record type
    // that the scene itself handles needs a case in both. The casts are unchecked and rely on the
    // type matching the record's class.
    switch (type) {
    case RecordShapeAdded:
        removeItemByRecord(id);
        break;
    case RecordShapeDeleted:
        addItemByRecord(id);
        break;
    case RecordPathChanged:
        item->setPath(static_cast<PathChangedRecord *>(record)->getOldPath());
        break;
    case RecordPenItemRemoved:
        insertIntoStroke(id, record);
        break;
    case RecordPenItemInserted:
        removeFromStroke(record);
        break;
    default:
        item->Undo(record);
        break;
    }
}

void MyScene::redoRecord(qint64 id, ShapeOperRecordType type, BaseRecord *record)
{
    if (!mSceneData || !applicable(type, record))
        return;
    BaseShapeObject *item = pageItem(id);
    if (!item) {
        qDebug() << "MyScene::redoRecord item is null" << id;
        return;
    }
    switch (type) {
    case RecordShapeAdded:
        addItemByRecord(id);
        break;
    case RecordShapeDeleted:
        removeItemByRecord(id);
        break;
    case RecordPathChanged:
        item->setPath(static_cast<PathChangedRecord *>(record)->getNewPath());
        break;
    case RecordPenItemRemoved:
        removeFromStroke(record);
        break;
    case RecordPenItemInserted:
        insertIntoStroke(id, record);
        break;
    default:
        item->Redo(record);
        break;
    }
}

PenGroupItem *MyScene::pageStroke(BaseRecord *record) const
{
    // The record names its stroke by id. The result is null if the page has no such item or the
    // item is not a stroke, and both callers then change nothing.
    auto *change = static_cast<PenItemAddOrDeleteData *>(record);
    return dynamic_cast<PenGroupItem *>(pageItem(change->oriGroupItemID()));
}

// A piece goes back into its stroke; an index outside the list goes to the
// nearer end.
void MyScene::insertIntoStroke(qint64 id, BaseRecord *record)
{
    PenGroupItem *stroke = pageStroke(record);
    auto *piece = dynamic_cast<PenItem *>(pageItem(id));
    if (stroke && piece)
        stroke->insertPenPathItem(piece, static_cast<PenItemAddOrDeleteData *>(record)->index());
}

void MyScene::removeFromStroke(BaseRecord *record)
{
    if (PenGroupItem *stroke = pageStroke(record))
        stroke->removeAtFromGroup(static_cast<PenItemAddOrDeleteData *>(record)->index());
}

MyGraphicsView *MyScene::firstView() const
{
    return qobject_cast<MyGraphicsView *>(views().value(0));
}

// Only the page's own records apply without a record object.
bool MyScene::applicable(ShapeOperRecordType type, BaseRecord *record)
{
    // The remaining types read the record object, so a null one is refused before undoRecord or
    // redoRecord can use it.
    return record || type == RecordShapeAdded || type == RecordShapeDeleted;
}

void MyScene::sendSceneChanged()
{
    // The scene is the timer's context object, so a pending call is dropped if the scene is
    // destroyed first.
    QTimer::singleShot(Nestra::SceneChangedDelayMs, this, &MyScene::sceneLocalChanged);
}

void MyScene::beforeChangedScene()
{
    if (!mSceneData)
        return;
    qDebug() << " MyScene::beforeChangedScene()  item count is " << items().size() << " scene index is "
             << mSceneData->mIndex;
    // What the current input drew or erased belongs to the page it leaves.
    MyGraphicsView *view = firstView();
    if (view)
        view->endOperationInput();
    // Rebuilt after the open input has ended, so that a stroke cut off by the switch is on the
    // list too. Hidden items are left off the list and do not come back with the page, though they
    // stay in its table.
    mSceneData->mSceneObjList.clear();
    for (BaseShapeObject *item : pageItemsInScene()) {
        if (!item->isVisible())
            continue;
        qDebug() << "shape id : " << item->shapeID();
        mSceneData->mSceneObjList.append(item->shapeID());
    }
    if (view)
        view->clearOperaction();
    sendSceneChanged();
}

void MyScene::clearScene()
{
    qDebug() << " MyScene::clearScene()  item count is " << items().size();
    // Only top-level items are removed; their children leave with them. Removing a child by itself
    // would detach it from its parent.
    for (QGraphicsItem *item : items())
        if (!item->parentItem())
            removeItem(item);
    setBackgroundBrush(Qt::transparent);
    update();
}

void MyScene::setSceneData(SceneData *data)
{
    // The new page must be current before the loop below, because addItemByRecord looks ids up in
    // the current page's table.
    SceneData *const previous = std::exchange(mSceneData, data);
    RecordManager *const records = RecordManager::getInstance();
    if (!mSceneData) {
        // The undo manager is unbound only if it still works on the page being let go; a binding
        // to other data stays.
        if (previous && records->recordData() == previous)
            records->setRecordData(nullptr);
        setBackgroundBrush(mBackgroundColor);
        return;
    }
    qDebug() << " MyScene::setSceneData()  scene index is " << mSceneData->mIndex << " mSceneObjList count is "
             << mSceneData->mSceneObjList.size();
    for (qint64 id : qAsConst(mSceneData->mSceneObjList))
        addItemByRecord(id);
    records->setRecordData(mSceneData);
    if (mSceneData->mBackground.isNull())
        setBackgroundBrush(mBackgroundColor);
    else
        setBackground(mSceneData->mBackground);
    // Taken last, so that the picture includes the items and the background just set.
    mSceneData->mScenePixmap = getScenePixmap();
}

void MyScene::removeAllItem(bool record)
{
    if (!mSceneData)
        return;
    ShapeOperRecord group;
    for (BaseShapeObject *item : pageItemsInScene()) {
        if (record)
            group.append({item->shapeID(), RecordShapeDeleted, new AddOrDelateRecord(RecordShapeDeleted)});
        // The item leaves the scene but stays in the page's table, where undoing the deletion
        // finds it.
        removeItem(item);
    }
    if (record)
        RecordManager::getInstance()->AddMultiRecord(group);
    update();
    sendSceneChanged();
}

void MyScene::deleteRedoList(QList<ShapeOperRecord> const &list)
{
    qDebug() << " MyScene::deleteRedoList ,list count is " << list.size();
    if (!mSceneData)
        return;
    for (auto const &group : list) {
        for (auto const &entry : group) {
            // Only undone additions are destroyed: their items are out of the scene, and no redo
            // can bring them back now. The item of an undone deletion is on the page again and
            // must live. The table check also skips an id that was already destroyed in this run.
            if (entry.type != RecordShapeAdded || !mSceneData->mShapeHash.contains(entry.shapeID))
                continue;
            delete mSceneData->mShapeHash.take(entry.shapeID);
            qDebug() << "delete and remove item " << entry.shapeID;
        }
    }
}

QPixmap MyScene::getScenePixmap()
{
    int const width = static_cast<int>(sceneRect().width());
    int const height = static_cast<int>(sceneRect().height());
    if (!views().isEmpty()) {
        QGraphicsView *view = views().first();
        view->viewport()->update();
        return view->grab(QRect(0, 0, width, height));
    }
    QPixmap pixmap(width, height);
    // A scene without width or height gives a null pixmap, which cannot be painted on.
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    render(&painter, QRectF(0, 0, width, height), sceneRect(), Qt::IgnoreAspectRatio);
    return pixmap;
}

void MyScene::setBackground(QPixmap const &pixmap)
{
    if (pixmap.isNull() || !mSceneData)
        return;
    mSceneData->mBackground = pixmap;
    int const width = static_cast<int>(sceneRect().width());
    int const height = static_cast<int>(sceneRect().height());
    // The page keeps the unscaled picture and only the brush gets the scaled copy. Proportions are
    // not kept: 800 x 600 on a 1600 x 900 scene is stretched by 2 across and 1.5 down.
    setBackgroundBrush(pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    update();
}
