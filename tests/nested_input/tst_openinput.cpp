/*
 * Checks what happens to a stroke or eraser gesture that is still under way when something else
 * intervenes: a tool switch, a page change, an undo or the end of the board. The tests put a
 * finger or button down, cause the interruption, then lift and check that the work was registered
 * once and on the right page. ItemWatch counts destructions, to show that each watched item is
 * deleted exactly once whichever way ownership ran. One test calls the scene's undo and redo of a
 * single record directly.
 */
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "ShapeRecords.h"

#include "TestRegistry.h"

#include <QtTest>

namespace {
const QColor PenColour(250, 200, 40);

// Puts a finger down and draws a short line with it; the finger stays down.
void fingerDraws(NestedViewFixture &board, int y)
{
    // One press and 15 moves to x 400, with no release, so the stroke stays open until
    // fingerLifts() or an interruption ends it.
    board.touch().press(0, QPoint(100, y), board.handle());
    for (int x = 120; x <= 400; x += 20)
        board.touch().move(0, QPoint(x, y), board.handle());
}

void fingerLifts(NestedViewFixture &board, int y)
{
    // Lifts at x 400, where fingerDraws() stopped, so y must be the same value that was passed
    // there.
    board.touch().release(0, QPoint(400, y), board.handle());
}

// Counts the destructions of every item of the scene and page.
struct ItemWatch
{
    // The connection keeps the address of this watch, so the watch must not be moved and must
    // outlive what it watches. Watching an item twice would connect twice and count one
    // destruction as two.
    void watch(QObject *item)
    {
        QObject::connect(item, &QObject::destroyed, [this, item] { ++counts[item]; });
        counts.insert(item, 0);
    }
    void watchAll(NestedViewFixture &board)
    {
        for (QGraphicsItem *item : board.scene()->items()) {
            if (auto *shape = dynamic_cast<BaseShapeObject *>(item))
                watch(shape);
            // An open stroke's group is held by no page yet.
            if (item->type() == PenItem::Type && static_cast<PenItem *>(item)->group() &&
                !counts.contains(static_cast<PenItem *>(item)->group()))
                watch(static_cast<PenItem *>(item)->group());
        }
        // Items taken out by an undo or lying on another page are not in the scene; the pages'
        // hashes still hold them.
        for (SceneData *page : board.pages->pages())
            for (BaseShapeObject *item : page->mShapeHash)
                if (!counts.contains(item))
                    watch(item);
    }
    // The keys serve only as addresses and must not be followed, as the objects may be gone.
    QHash<QObject *, int> counts;
};
} // namespace

class OpenInputTest : public QObject
{
    Q_OBJECT

private slots:
    // The switch comes while the finger is down. It has to register the stroke as one step, and
    // the later lift must not add a second.
    void aToolSwitchRegistersTheOpenStroke()
    {
        NestedViewFixture board;
        fingerDraws(board, 200);
        board.view->ToggleOperation(3);
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(board.page()->mUndoList.size(), 1);
        fingerLifts(board, 200);
        QCOMPARE(board.page()->mUndoList.size(), 1);
        board.undo();
        QVERIFY(board.piecesInScene().isEmpty());
    }

    void leavingAPageRegistersTheOpenStroke()
    {
        NestedViewFixture board;
        fingerDraws(board, 200);
        // Moves to a new page with the finger still down; the stroke belongs to the page being
        // left.
        board.pages->addNewScene();
        QCOMPARE(board.page()->mIndex, 1);
        QVERIFY(board.piecesInScene().isEmpty());
        fingerLifts(board, 200);
        // The lift arrives on the new page and must leave no step there.
        QVERIFY(board.page()->mUndoList.isEmpty());
        board.pages->togglePageChanged(0);
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(board.page()->mUndoList.size(), 1);
        QCOMPARE(board.grab().pixelColor(250, 200), PenColour);
    }

    void aToolSwitchEndsTheEraserGesture()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 300), QPoint(1100, 300));
        board.view->ToggleOperation(3);
        board.press(QPoint(600, 100));
        for (int y = 120; y <= 600; y += 20)
            board.moveTo(QPoint(600, y));
        board.view->ToggleOperation(1);
        // The switch closes the gesture as the second step, after the drawn stroke; the late
        // release adds nothing.
        QCOMPARE(board.page()->mUndoList.size(), 2);
        QCOMPARE(board.strokesOnPage().size(), 2);
        board.release(QPoint(600, 600));
        QCOMPARE(board.page()->mUndoList.size(), 2);
        board.undo();
        QCOMPARE(board.strokesOnPage().size(), 1);
    }

    void undoWithAFingerDownLeavesTheStrokeOpen()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 500), QPoint(600, 500));
        PenGroupItem *first = board.strokesOnPage().first();
        // Filled before the second stroke begins, so it covers the first stroke but not the open
        // one.
        ItemWatch watch;
        watch.watchAll(board);
        fingerDraws(board, 200);
        // Takes back the registered stroke, not the one under the finger.
        board.undo();
        QCOMPARE(board.page()->mUndoList.size(), 0);
        QCOMPARE(board.page()->mRedoList.size(), 1);
        QVERIFY(!first->scene());
        // Registering the open stroke drops the redo list and with it the first stroke, so the
        // pointer to that stroke must not be used from here on.
        fingerLifts(board, 200);
        QCOMPARE(board.page()->mUndoList.size(), 1);
        QCOMPARE(board.page()->mRedoList.size(), 0);
        for (int count : watch.counts)
            QCOMPARE(count, 1);
        QCOMPARE(board.strokesOnPage().size(), 1);
    }

    void aStrokeRecordWithoutIndexGoesToTheNearerEnd()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 300), QPoint(900, 300));
        PenGroupItem *stroke = board.strokesOnPage().first();
        PenItem *last = stroke->getPenPathItemList().last();
        // Takes the piece out by hand, so that the record below can be undone as if an erasure had
        // done it.
        stroke->removeFromGroup(last);
        // Lives on the stack and is passed straight to the scene, so it never enters the page's
        // undo list.
        PenItemAddOrDeleteData removed(RecordPenItemRemoved);
        removed.setOriGroupItemID(stroke->shapeID());
        removed.setIndex(-1);
        board.scene()->undoRecord(last->shapeID(), RecordPenItemRemoved, &removed);
        QCOMPARE(stroke->getPenPathItemIndex(last), 0);
        int const size = stroke->getPenPathItemList().size();
        board.scene()->redoRecord(last->shapeID(), RecordPenItemRemoved, &removed);
        QCOMPARE(stroke->getPenPathItemList().size(), size);
    }

    void everyItemDiesOnceWithAFingerDown_data()
    {
        QTest::addColumn<bool>("pageListFirst");
        QTest::newRow("view first") << false;
        QTest::newRow("page list first") << true;
    }

    void everyItemDiesOnceWithAFingerDown()
    {
        QFETCH(bool, pageListFirst);
        // On the heap, so that the test decides when the board dies and whether the page list goes
        // first.
        auto *board = new NestedViewFixture;
        board->drag(QPoint(100, 500), QPoint(600, 500));
        board->drag(QPoint(100, 600), QPoint(600, 600));
        // Leaves three kinds of stroke to clean up: one on the page, one undone and waiting for
        // redo, and, after the next line, one still open.
        board->undo();
        fingerDraws(*board, 200);
        ItemWatch watch;
        watch.watchAll(*board);
        // Guards against a pass on an almost empty watch.
        QVERIFY(watch.counts.size() > 10);
        if (pageListFirst)
            delete board->pages;
        delete board;
        // A count of 0 would mean a leaked item, more than 1 a repeated destruction.
        for (int count : watch.counts)
            QCOMPARE(count, 1);
        QCOMPARE(RecordManager::getInstance()->recordData(), nullptr);
    }
};

TAVLO_TEST_CLASS(OpenInputTest);

#include "tst_openinput.moc"
