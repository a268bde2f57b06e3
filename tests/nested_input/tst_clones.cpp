/*
 * Checks the copies that clone drags leave: how many there are, how they are registered and
 * recorded, where they lie and when they die. The tests draw strokes with the mouse, pick them
 * with a rubber band and then drag in clone mode through cloneDrags. Copies are told from older
 * items by comparing the page with a snapshot, which therefore has to be taken before the first
 * clone drag.
 */
#include "BaseShapeObject.h"
#include "CommonUITool.h"
#include "ItemTool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "SelectedRectItem.h"
#include "SelectionSupport.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QtTest>

using namespace SelectionSupport;

namespace {
// How the copies' life ends in everyCopyDiesOnce. The data column holds it as an int, because
// fetching the enum itself would need a metatype declaration.
enum class Ending { PageRemoved, WindowClosed, UndoneThenNewAction };

// The items of the current page that `before` did not hold.
QList<BaseShapeObject *> newItems(NestedViewFixture &board, QList<BaseShapeObject *> const &before)
{
    QList<BaseShapeObject *> added;
    for (BaseShapeObject *item : board.page()->mShapeHash)
        if (!before.contains(item))
            added.append(item);
    return added;
}

// Clone mode switched on in the frame's tool bar, then `drags` drags from
// inside the frame, each by `offset`.
void cloneDrags(NestedViewFixture &board, SelectedRectItem *frame, QPoint const &inside, QPoint const &offset,
                int drags)
{
    // The tool bar must be visible before its button can be clicked, and again after each drag
    // before the next one starts.
    QVERIFY(waitForToolBar(frame));
    clickProxied(board, frame->toolProxy(), "pClone");
    QVERIFY(frame->itemTool()->isClone());
    for (int i = 0; i < drags; ++i) {
        // Each drag starts from the same point because the source and its frame stay put; only the
        // copy lands elsewhere.
        board.drag(inside, inside + offset, 6);
        QVERIFY(waitForToolBar(frame));
    }
}

QImage around(QImage const &image, QPoint const &centre)
{
    // A 25 x 25 square with the centre in its middle: 300, 300 gives 288 to 312 both ways.
    return image.copy(QRect(centre - QPoint(12, 12), QSize(25, 25)));
}
} // namespace

class ClonesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and data row. The static value outlives the board, so it is put back
    // to 1 for the next one.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    void aCloneDragAddsOneStrokePerDrag_data()
    {
        QTest::addColumn<int>("drags");
        QTest::newRow("one drag") << 1;
        QTest::newRow("three drags") << 3;
    }

    void aCloneDragAddsOneStrokePerDrag()
    {
        QFETCH(int, drags);
        NestedViewFixture board;
        PenGroupItem *source = drawStroke(board, QPoint(200, 200), QPoint(500, 200));
        QList<BaseShapeObject *> const before = board.page()->mShapeHash.values();
        QList<QPainterPath> sourcePaths;
        for (PenItem *piece : source->getPenPathItemList())
            sourcePaths.append(piece->oriPath());
        // Ids up to this one were handed out before the clone drags, so a copy's id must be
        // greater.
        qint64 const lastId = board.page()->mNextShapeID - 1;
        SelectedRectItem *frame = band(board, QPoint(180, 180), QPoint(520, 220));
        QVERIFY(frame);
        QList<QGraphicsItem *> const picked = frame->items();
        int const undos = undoCount(board);
        cloneDrags(board, frame, QPoint(350, 200), QPoint(100, 60), drags);
        QCOMPARE(undoCount(board), undos + drags);
        QCOMPARE(board.strokesOnPage().size(), 1 + drags);
        // One registration per copy: the table holds each once, under a new
        // id, and the drag's group records each once.
        QList<BaseShapeObject *> const copies = newItems(board, before);
        // A copy is its pieces plus the group item: a stroke of 2 pieces cloned three times would
        // add 3 * 3 = 9 items.
        QCOMPARE(copies.size(), drags * (source->getPenPathItemList().size() + 1));
        QCOMPARE(board.page()->mShapeHash.size(), before.size() + copies.size());
        for (BaseShapeObject *copy : copies) {
            QVERIFY(copy->shapeID() > lastId);
            QCOMPARE(board.page()->mShapeHash.value(copy->shapeID()), copy);
            QVERIFY(copy->zValue() > source->getPenPathItemList().last()->zValue());
        }
        auto const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), source->getPenPathItemList().size() + 1);
        for (auto const &entry : group)
            QCOMPARE(entry.type, RecordShapeAdded);
        // Each copy lies where its piece lies, moved by the drag.
        PenGroupItem *copy = board.strokesOnPage().last();
        auto const pieces = source->getPenPathItemList();
        auto const copied = copy->getPenPathItemList();
        QCOMPARE(copied.size(), pieces.size());
        for (int i = 0; i < pieces.size(); ++i) {
            // The offset is 100, 60 for the third copy too, not 300, 180, since every drag began
            // at the source.
            QCOMPARE(copied.at(i)->oriPath(), pieces.at(i)->oriPath().translated(100, 60));
            QCOMPARE(copied.at(i)->pen(), pieces.at(i)->pen());
        }
        // The source stays where it was, selected in the frame.
        QCOMPARE(frame->items(), picked);
        for (PenItem *piece : pieces)
            QVERIFY(piece->isSelected());
        for (int i = 0; i < pieces.size(); ++i)
            QCOMPARE(pieces.at(i)->oriPath(), sourcePaths.at(i));
        board.undo();
        // Undo takes back one drag, so 1 + drags strokes become drags. The copy's pieces leave the
        // scene but still exist, which is why they can be asked for their scene.
        QCOMPARE(board.strokesOnPage().size(), drags);
        QVERIFY(!copied.first()->scene());
    }

    void everyCopyDiesOnce_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("its page removed") << int(Ending::PageRemoved);
        QTest::newRow("the window closed") << int(Ending::WindowClosed);
        QTest::newRow("undone, then a new action") << int(Ending::UndoneThenNewAction);
    }

    void everyCopyDiesOnce()
    {
        QFETCH(int, ending);
        NestedViewFixture board;
        drawStroke(board, QPoint(200, 200), QPoint(500, 200));
        drawStroke(board, QPoint(200, 300), QPoint(500, 300));
        QList<BaseShapeObject *> const before = board.page()->mShapeHash.values();
        SelectedRectItem *frame = band(board, QPoint(180, 180), QPoint(520, 320));
        QVERIFY(frame);
        cloneDrags(board, frame, QPoint(350, 250), QPoint(100, 150), 1);
        QList<BaseShapeObject *> const copies = newItems(board, before);
        QCOMPARE(board.strokesOnPage().size(), 4);
        QHash<QObject *, int> deaths;
        QList<qint64> copyIds;
        for (BaseShapeObject *copy : copies) {
            QObject::connect(copy, &QObject::destroyed, [&deaths](QObject *gone) { ++deaths[gone]; });
            copyIds << copy->shapeID();
        }

        switch (Ending(ending)) {
        case Ending::PageRemoved:
            // A second page is added and shown first, so that one page remains once the copies'
            // page is gone.
            board.pages->addNewScene();
            QCOMPARE(board.pages->pages().size(), 2);
            board.pages->removePage(0, 0);
            break;
        case Ending::WindowClosed:
            // Clears the guarded pointers as well: page() returns null from here on, and the
            // fixture's destructor has nothing left to delete.
            delete board.window;
            break;
        case Ending::UndoneThenNewAction: {
            board.undo();
            // The undone copies are kept for redo; a new stroke drops that redo group, and
            // deleteRedoShape has the scene delete them.
            drawStroke(board, QPoint(200, 600), QPoint(500, 600));
            // The copies are gone by now: only their ids are read.
            for (qint64 id : qAsConst(copyIds))
                QVERIFY(!board.page()->mShapeHash.contains(id));
            QCOMPARE(board.strokesOnPage().size(), 3);
            break;
        }
        }
        // Equal sizes mean that every copy died; a count of 1 means that none was reported twice.
        QCOMPARE(deaths.size(), copies.size());
        for (int count : qAsConst(deaths))
            QCOMPARE(count, 1);
        if (board.page())
            for (BaseShapeObject *item : board.page()->mShapeHash)
                QVERIFY(!deaths.contains(item));
    }

    void aCopiedTapIsADot()
    {
        NestedViewFixture board;
        board.press(QPoint(300, 300));
        board.release(QPoint(300, 300));
        // With a stroke beside it, so that the frame has room inside.
        drawStroke(board, QPoint(300, 400), QPoint(600, 400));
        SelectedRectItem *frame = band(board, QPoint(280, 280), QPoint(620, 420));
        QVERIFY(frame);
        cloneDrags(board, frame, QPoint(450, 350), QPoint(200, 150), 1);
        int dots = 0;
        for (PenItem *piece : board.piecesInScene())
            dots += piece->isSinglePnt();
        // The tapped dot and its copy, which lies 200, 150 further on at 500, 450.
        QCOMPARE(dots, 2);
        // Drop the frame, then compare the two dots.
        board.press(QPoint(1000, 100));
        board.release(QPoint(1000, 100));
        // The frame would show in the grabbed picture, so it has to be out of the scene first.
        QTRY_COMPARE(framesInScene(board), 0);
        QImage const shown = board.grab();
        QCOMPARE(around(shown, QPoint(500, 450)), around(shown, QPoint(300, 300)));
    }

    void aTapOnAPlacedCopyLeavesItInPlace()
    {
        NestedViewFixture board;
        PenGroupItem *source = drawStroke(board, QPoint(200, 200), QPoint(500, 200));
        QList<BaseShapeObject *> const before = board.page()->mShapeHash.values();
        SelectedRectItem *frame = band(board, QPoint(180, 180), QPoint(520, 220));
        QVERIFY(frame);
        // Puts the copy at y 400, where the tap below hits it.
        cloneDrags(board, frame, QPoint(350, 200), QPoint(0, 200), 1);
        PenGroupItem *copy = board.strokesOnPage().last();
        QVERIFY(copy != source);
        QList<QPainterPath> placed;
        for (PenItem *piece : copy->getPenPathItemList())
            placed.append(piece->oriPath());
        // A tap straight on the copy, in selection mode, moves nothing.
        board.press(QPoint(350, 400));
        board.release(QPoint(350, 400));
        QList<QPainterPath> after;
        for (PenItem *piece : copy->getPenPathItemList())
            after.append(piece->oriPath());
        QCOMPARE(after, placed);
        // The copy is still registered after the tap: its group item and at least one piece.
        QVERIFY(newItems(board, before).size() > 1);
    }
};

TAVLO_TEST_CLASS(ClonesTest);

#include "tst_clones.moc"
