/*
 * Registers items for item tests and ties the scene to the undo singleton. Constructing a scene
 * makes it the RecordManager's scene and destroying it releases that singleton, so two of these
 * scenes must not overlap. Mode, page and move recording are asked of the singletons at each call,
 * so a test changes them there.
 */
#include "TestBoardScene.h"

#include "canvas/commonToolkit.h"
#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "undo/RecordManager.h"

TestBoardScene::TestBoardScene()
{
    setItemIndexMethod(QGraphicsScene::NoIndex);
    RecordManager::GetInstance()->scene = this;
}

TestBoardScene::~TestBoardScene()
{
    RecordManager::ReleaseInstance();
}

void TestBoardScene::addNewItem(BaseGraphicsItem *item, bool, bool toScene)
{
    if (!item)
        return;
    // Identifier and z value are filled in only where they are missing: a z of 5 stays, a z of 0
    // is replaced, by 10 for the first such item and 11 for the next.
    if (item->uid().isEmpty())
        item->setUid(commonToolkit::GetNewGUID());
    if (item->zValue() < 1.0)
        item->setZValue(getNewZValue());
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Qt warns when an item is added to the scene it is already in.
    if (toScene && item->scene() != this)
        addItem(item);
    registered.append(item);
}

void TestBoardScene::removeNewItem(BaseGraphicsItem *item, bool)
{
    removeItem(item);
    registered.removeOne(item);
}

void TestBoardScene::addPenPathItems(QList<BaseGraphicsItem *> items, bool record, bool toScene)
{
    for (BaseGraphicsItem *item : items)
        addNewItem(item, record, toScene);
}

bool TestBoardScene::isSelectMode() const
{
    return UIManager::GetInstance()->currentOperation == UOT_Select;
}

QString TestBoardScene::currentPageId() const
{
    return UIManager::GetInstance()->currentPageId;
}

ItemMoveRecorder *TestBoardScene::moveRecorder()
{
    return RecordManager::GetInstance();
}

qint64 TestBoardScene::getNewZValue()
{
    return m_z++;
}

void TestBoardScene::onSelectItemChanged(QList<BaseGraphicsItem *> items)
{
    selection = items;
    ++selectionChanges;
}

bool GroupCapture::applyUndo(QList<BaseRecord *> const &applied)
{
    group = applied;
    return true;
}

bool GroupCapture::applyRedo(QList<BaseRecord *> const &applied)
{
    group = applied;
    return true;
}

QList<BaseRecord *> GroupCapture::newestGroup()
{
    // The capture only stores the list it is handed and reverts nothing; without a call to
    // applyUndo() the list stays empty.
    GroupCapture capture;
    RecordManager::GetInstance()->UndoOnceRecord(capture);
    return capture.group;
}
