/*
 * Tests the selection tool: dragging a rubber band picks the items it touches and puts a frame
 * around them. The helpers of SelectionSupport draw the band and hand back the frame, or null when
 * nothing was picked, and the tests then read the frame's items, the band and the number of frames
 * in the scene. They also check what ends a selection: a click on empty canvas, a tool switch, or
 * the loss of the page that holds the items. The current tool is kept in a static value, which is
 * set back after each test.
 */
#include "CommonUITool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SceneManage.h"
#include "SelectOperModel.h"
#include "SelectedRectItem.h"
#include "SelectionSupport.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QGraphicsRectItem>
#include <QtTest>

using namespace SelectionSupport;

namespace {
// Two boxes side by side with a wide gap, so a band can take one, both or neither.
const QList<QRectF> TwoBoxes = {QRectF(300, 300, 80, 80), QRectF(600, 300, 80, 80)};

// Sorted, so the order in which the items were picked does not matter. Items that are not test
// boxes, such as pen pieces, are left out.
QList<int> tagsOf(QList<QGraphicsItem *> const &items)
{
    QList<int> tags;
    for (QGraphicsItem *item : items)
        if (auto *box = dynamic_cast<TestShapeItem *>(item))
            tags.append(box->tag);
    std::sort(tags.begin(), tags.end());
    return tags;
}

QList<int> pickedBy(NestedViewFixture &board, QPoint const &from, QPoint const &to)
{
    SelectedRectItem *frame = band(board, from, to);
    // No frame means that nothing was picked, which the callers see as an empty list.
    return frame ? tagsOf(frame->items()) : QList<int>();
}
} // namespace

class SelectionTest : public QObject
{
    Q_OBJECT

private slots:
    // The value outlives each board, so a test would otherwise hand its tool on to the next one.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    void aClickOnEmptyCanvasDropsTheFrame()
    {
        NestedViewFixture board;
        addBoxes(board, TwoBoxes);
        QVERIFY(band(board, QPoint(280, 280), QPoint(400, 400)));
        QCOMPARE(framesInScene(board), 1);
        board.press(QPoint(900, 600));
        board.release(QPoint(900, 600));
        QVERIFY(!frameOf(board));
        QCOMPARE(framesInScene(board), 0);
        // The band from the click is hidden again and nothing else came.
        QVERIFY(!selection(board)->rubberBand()->isVisible());
    }

    // A band includes both corner pixels: 296 to 298 is 3 px, and its last pixel is the first of
    // the box. A band from 296 to 297 is 2 px and stops one short of it.
    void theBandPicksWhatItTouches_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("picked");
        // The first box spans 298..382 with its pen, the second 598..682.
        QTest::newRow("2 px wide") << QPoint(296, 296) << QPoint(297, 340) << QList<int>{};
        QTest::newRow("2 px high") << QPoint(296, 296) << QPoint(340, 297) << QList<int>{};
        QTest::newRow("3 x 3 touching the corner") << QPoint(296, 296) << QPoint(298, 298) << QList<int>{1};
        QTest::newRow("down and right over both") << QPoint(350, 250) << QPoint(650, 450) << QList<int>{1, 2};
        // The same corners in reverse, so a drag against the usual direction has to pick the same
        // boxes.
        QTest::newRow("up and left over both") << QPoint(650, 450) << QPoint(350, 250) << QList<int>{1, 2};
        QTest::newRow("between them") << QPoint(400, 250) << QPoint(580, 450) << QList<int>{};
    }

    void theBandPicksWhatItTouches()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, picked);
        NestedViewFixture board;
        auto const boxes = addBoxes(board, TwoBoxes);
        QList<int> expected;
        // The rows number the boxes from 1, while the tags come from the boxes themselves. The
        // expected list is not sorted, so tags must rise in the order the boxes were added.
        for (int index : picked)
            expected.append(boxes.at(index - 1)->tag);
        QCOMPARE(pickedBy(board, from, to), expected);
        // An empty pick must leave no frame at all, not an empty one.
        QCOMPARE(framesInScene(board), expected.isEmpty() ? 0 : 1);
    }

    // Touching one piece selects the whole stroke. The list is compared as it stands, so a piece
    // listed twice or out of order fails the test.
    void aBandOverATipPicksTheWholeStrokeOnce()
    {
        NestedViewFixture board;
        PenGroupItem *stroke = drawStroke(board, QPoint(100, 200), QPoint(500, 200));
        drawStroke(board, QPoint(100, 500), QPoint(500, 500));
        auto const pieces = stroke->getPenPathItemList();
        // With fewer pieces, the band over the tail could touch them all and prove nothing.
        QVERIFY(pieces.size() >= 3);
        // Only the tail end lies under the band.
        SelectedRectItem *frame = band(board, QPoint(490, 180), QPoint(520, 220));
        QVERIFY(frame);
        QList<QGraphicsItem *> expected;
        for (PenItem *piece : pieces)
            expected.append(piece);
        QCOMPARE(frame->items(), expected);
        for (PenItem *piece : pieces)
            QVERIFY(piece->isSelected());
    }

    // The second finger passes over the second box, for instance at (660, 350) in step 5. If it
    // shaped the band, the band would end elsewhere and that box might be picked.
    void onlyTheFirstFingerShapesTheBand()
    {
        NestedViewFixture board;
        auto const boxes = addBoxes(board, TwoBoxes);
        selection(board);
        board.touch().press(0, QPoint(280, 280), board.handle());
        board.touch().move(0, QPoint(290, 290), board.handle()).press(1, QPoint(560, 200), board.handle());
        for (int step = 1; step <= 10; ++step)
            board.touch()
                .move(0, QPoint(290 + step * 10, 290 + step * 10), board.handle())
                .move(1, QPoint(560 + step * 20, 200 + step * 30), board.handle());
        // The first finger ends at 290 + 10 * 10 = 390, so the band runs from its press at 280 to
        // there.
        QCOMPARE(selection(board)->band(), QRect(QPoint(280, 280), QPoint(390, 390)));
        board.touch().release(0, QPoint(390, 390), board.handle()).release(1, QPoint(760, 500), board.handle());
        SelectedRectItem *frame = frameOf(board);
        QVERIFY(frame);
        QCOMPARE(tagsOf(frame->items()), QList<int>{boxes.first()->tag});
    }

    // The frame around the first box spans 298 to 382, so (382, 382) is its corner, and (340, 268)
    // lies 30 px above the middle of its top edge. The last row hits the centre of the second box.
    void pressesOnTheFrameOrAnItemNeverReachTheOperation_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("inside the frame") << QPoint(340, 340);
        QTest::newRow("rotate handle") << QPoint(340, 268);
        QTest::newRow("corner handle") << QPoint(382, 382);
        QTest::newRow("another item") << QPoint(640, 340);
    }

    void pressesOnTheFrameOrAnItemNeverReachTheOperation()
    {
        QFETCH(QPoint, at);
        NestedViewFixture board;
        addBoxes(board, TwoBoxes);
        SelectedRectItem *frame = band(board, QPoint(280, 280), QPoint(400, 400));
        QVERIFY(frame);
        // The band changes when the operation sees a press, so an equal band afterwards shows that
        // the press was taken elsewhere.
        QRect const before = selection(board)->band();
        board.press(at);
        board.release(at);
        // The same pointer is expected, so a frame that was dropped and built anew would fail.
        QCOMPARE(frameOf(board), frame);
        QCOMPARE(selection(board)->band(), before);
        QCOMPARE(framesInScene(board), 1);
    }

    void switchingToolsDropsTheFrameAndTheSelection_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("pen") << 1;
        QTest::newRow("eraser") << 3;
    }

    void switchingToolsDropsTheFrameAndTheSelection()
    {
        QFETCH(int, tool);
        NestedViewFixture board;
        addBoxes(board, TwoBoxes);
        drawStroke(board, QPoint(100, 600), QPoint(500, 600));
        // Covers both boxes and the stroke at y 600, so shapes as well as pen pieces are marked.
        QVERIFY(band(board, QPoint(50, 250), QPoint(700, 650)));
        // A click drops the frame; its items stay marked until the switch.
        board.press(QPoint(900, 100));
        board.release(QPoint(900, 100));
        QVERIFY(band(board, QPoint(50, 250), QPoint(700, 650)));
        board.view->ToggleOperation(tool);
        QCOMPARE(framesInScene(board), 0);
        // Checks the whole scene and not just the last frame, because marks can remain from a
        // frame that was dropped earlier.
        for (QGraphicsItem *item : board.scene()->items())
            QVERIFY(!item->isSelected());
    }

    void aSelectionOutlivesItsItems()
    {
        NestedViewFixture board;
        // Adds a second page and returns to the first, so that a page is left once the first is
        // removed.
        board.pages->addNewScene();
        board.pages->togglePageChanged(0);
        addBoxes(board, TwoBoxes);
        QVERIFY(band(board, QPoint(280, 280), QPoint(700, 400)));
        // The current page goes without a page switch: its items die under
        // the frame and the selection.
        board.pages->removePage(0, 1);
        // The frame itself survives, but it must have let go of the dead items. The tool switch
        // below then clears the selection without reaching them.
        QCOMPARE(frameOf(board)->items().size(), 0);
        board.view->ToggleOperation(1);
        QCOMPARE(framesInScene(board), 0);
    }

    void theRubberBandIsDashedAboveThePage()
    {
        NestedViewFixture board;
        addBoxes(board, TwoBoxes);
        selection(board);
        board.press(QPoint(100, 100));
        board.moveTo(QPoint(200, 150));
        QGraphicsRectItem *rubber = selection(board)->rubberBand();
        QVERIFY(rubber && rubber->isVisible());
        // Both end pixels count: 200 - 100 + 1 = 101 wide and 150 - 100 + 1 = 51 high.
        QCOMPARE(rubber->rect(), QRectF(100, 100, 101, 51));
        QCOMPARE(rubber->pen().style(), Qt::DashLine);
        QCOMPARE(rubber->pen().color(), QColor(205, 138, 20));
        QVERIFY(rubber->zValue() > 10000);
        // Grabbed before the release, which hides the band.
        QImage const shown = board.grab();
        board.release(QPoint(200, 150));
        int banded = 0;
        // Counts the pixels of the top edge, 101 in all, that differ from the page colour. A solid
        // line would come near 101 and a missing one near 0, so the limits leave room for the dash
        // pattern.
        for (int x = 100; x <= 200; ++x)
            banded += shown.pixelColor(x, 100) != QColor(41, 41, 48);
        // Dashes: some pixels of the top edge are drawn, some are not.
        QVERIFY2(banded > 20 && banded < 95, qPrintable(QString::number(banded)));
        QVERIFY(!rubber->isVisible());
    }
};

TAVLO_TEST_CLASS(SelectionTest);

#include "tst_selection.moc"
