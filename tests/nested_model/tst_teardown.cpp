/*
 * Takes a nested board apart in three orders and checks that its items and records are each
 * destroyed exactly once. fillPages builds two pages, returns the item tags and the number of
 * records, and connects each record's destroyed signal to a counter. Once the board is gone, the
 * test expects one destruction per tag, a counter equal to the number of records, and a record
 * manager with no page bound.
 */
#include "MyScene.h"
#include "NestedBoardFixture.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "ShapeRecords.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QtTest>

namespace {
enum class Teardown { ViewFirst, PageListFirst, RemoveCurrentPage };

// A page with an item on show, one deleted, one whose addition was undone,
// and records in both lists; a second page with one item on show.
struct PageState
{
    QList<int> tags;
    int records = 0;
};

PageState fillPages(NestedBoardFixture &board, int &recordsDestroyed)
{
    PageState state;
    auto *shown = board.addItems(1).first();
    // Deleted as the delete command does it: out of the scene, one record.
    auto *deleted = board.addItems(1).first();
    board.scene->removeItemByRecord(deleted->shapeID());
    RecordManager::getInstance()->AddRecord(deleted->shapeID(), new AddOrDelateRecord(RecordShapeDeleted));
    auto *undone = board.addItems(1).first();
    board.undo();
    // The tags are copied now because the items are gone by the time the results are checked.
    state.tags << shown->tag << deleted->tag << undone->tag;

    board.pages->addNewScene();
    state.tags.append(board.addItems(1).first()->tag);

    // Runs after the last action, so the records still held in either list of either page are
    // counted and connected once. The undone addition is found in a redo list.
    for (SceneData *page : board.pages->pages()) {
        for (auto const *list : {&page->mUndoList, &page->mRedoList}) {
            for (auto const &group : *list) {
                for (auto const &entry : group) {
                    // The counter is held by reference and written while the board is being
                    // deleted, so it must outlive the board.
                    QObject::connect(entry.record, &QObject::destroyed, [&recordsDestroyed] { ++recordsDestroyed; });
                    ++state.records;
                }
            }
        }
    }
    // Makes the first page current again, so that removing page 0 removes the page on show, with
    // its deleted and undone items.
    board.pages->togglePageChanged(0);
    return state;
}
} // namespace

class TeardownTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RecordManager::getInstance()->setRecordData(nullptr); }

    void everyItemDiesOnce_data()
    {
        // The order travels as an int, a type QFETCH knows without registering the enum.
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("looseItem");
        QTest::newRow("view and scene older than the page list") << int(Teardown::ViewFirst) << true;
        QTest::newRow("page list first") << int(Teardown::PageListFirst) << true;
        QTest::newRow("current page removed first") << int(Teardown::RemoveCurrentPage) << false;
    }

    void everyItemDiesOnce()
    {
        QFETCH(int, order);
        QFETCH(bool, looseItem);
        int recordsDestroyed = 0;
        // Created on the heap so that the test decides when the teardown happens.
        auto *board = new NestedBoardFixture;
        PageState const state = fillPages(*board, recordsDestroyed);
        // Without this check the final comparison could pass with nothing tested, as 0 == 0.
        QVERIFY(state.records >= 4);
        // An item that no page registered belongs to the scene alone.
        int looseTag = 0;
        if (looseItem) {
            auto *loose = new TestShapeItem;
            looseTag = loose->tag;
            board->scene->addItem(loose);
        }

        switch (Teardown(order)) {
        case Teardown::ViewFirst:
            // Nothing is done beforehand: deleting the board below is the whole teardown.
            break;
        case Teardown::PageListFirst:
            delete board->pages;
            QVERIFY(board->scene);
            // The scene outlives the page list here and must not keep a pointer to a page that
            // died with it.
            QCOMPARE(board->scene->sceneData(), nullptr);
            break;
        case Teardown::RemoveCurrentPage:
            board->pages->removePage(0, 1);
            QCOMPARE(board->scene->sceneData(), nullptr);
            QCOMPARE(RecordManager::getInstance()->recordData(), nullptr);
            // Later calls find no page and do nothing.
            QCOMPARE(board->scene->getNextZIndex(), 0);
            board->scene->removeAllItem(true);
            board->scene->undoRecord(100, RecordShapeAdded, nullptr);
            board->scene->setBackground(QPixmap(4, 4));
            board->undo();
            QCOMPARE(board->pages->pages().size(), 1);
            // The page that is left takes index 0, so the indexes still start at zero after a
            // removal.
            QCOMPARE(board->pages->pages().first()->mIndex, 0);
            break;
        }
        delete board;

        // A tag that was never noted reads as 0 and an item destroyed twice as 2, so comparing
        // with 1 catches both.
        for (int tag : state.tags)
            QCOMPARE(TestShapeItem::destructionsOf(tag), 1);
        if (looseItem)
            QCOMPARE(TestShapeItem::destructionsOf(looseTag), 1);
        QCOMPARE(recordsDestroyed, state.records);

        // The undo manager let go of the pages: a later record is freed.
        QCOMPARE(RecordManager::getInstance()->recordData(), nullptr);
        auto *late = new AddOrDelateRecord(RecordShapeAdded);
        bool lateFreed = false;
        connect(late, &QObject::destroyed, [&lateFreed] { lateFreed = true; });
        RecordManager::getInstance()->AddRecord(300, late);
        // No event loop runs between the two calls, so the record must be freed inside AddRecord
        // itself.
        QVERIFY(lateFreed);
    }
};

TAVLO_TEST_CLASS(TeardownTest);

#include "tst_teardown.moc"
