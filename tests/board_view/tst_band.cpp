// The rubber band of the select operation: what a click, a tap and a drag
// select, whole pen strokes, tools and inner items left out.
#include "ViewBoard.h"
#include "ViewDoubles.h"

#include "input/SelectOperation.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include "TestRegistry.h"

#include <QGraphicsRectItem>
#include <QSet>
#include <QtTest>

namespace {

// Returns the item under its own type, so a caller can place and keep it in one expression. The
// geometry is set and drawFinish() called before the item enters the scene.
template <typename Item> Item *place(ViewBoard &board, QRectF const &rect, Item *item)
{
    item->setGeometry(rect);
    item->drawFinish();
    board.scene.addNewItem(item, false, true);
    return item;
}

ProbeItem *placeProbe(ViewBoard &board, QRectF const &rect)
{
    return place(board, rect, new ProbeItem);
}

// A set, because the tests compare which pieces are selected and not their order.
QSet<BaseGraphicsItem *> piecesOf(PenPathGroupItem const *stroke)
{
    QSet<BaseGraphicsItem *> pieces;
    for (PenPathItem *piece : stroke->getPenPathItemList())
        pieces.insert(piece);
    return pieces;
}

} // namespace

class ViewBandTest : public QObject
{
    Q_OBJECT
private slots:
    void clickSelectsUnderTwoByTwoOrClears();
    void touchTapAlwaysClears();
    void touchDragSelects();
    void onePieceSelectsTheWholeStrokeOnly();
    void toolsAndInnerItemsAreLeftOut();
    void bandDirectionDoesNotMatter();
};

void ViewBandTest::clickSelectsUnderTwoByTwoOrClears()
{
    ViewBoard board;
    BaseGraphicsItem *poem = place(board, QRectF(400, 400, 200, 100), new PoemStandIn);
    board.press(QPointF(450, 450));
    QVERIFY(board.view.selectOperation()->bandItem()); // the band, not the card, took the press
    board.release(QPointF(450, 450));
    QCOMPARE(board.selection(), QList<BaseGraphicsItem *>{poem});
    // A click on empty board clears the selection.
    board.press(QPointF(1500, 900));
    board.release(QPointF(1500, 900));
    QVERIFY(board.selection().isEmpty());
    QVERIFY(!board.scene.selectRectItem());
    // The 2 x 2 square reaches right and down from the click (with no frame
    // around the card, whose handles would take a press this near).
    board.press(QPointF(399, 399));
    board.release(QPointF(399, 399));
    QCOMPARE(board.selection(), QList<BaseGraphicsItem *>{poem});
    board.press(QPointF(1500, 900));
    board.release(QPointF(1500, 900));
    // From 397 the square ends at 399, short of the card's edge at 400; from 399 it reached 401
    // and overlapped the card. The click before this one cleared the selection, so an empty result
    // here comes from a miss on a clean start.
    board.press(QPointF(397, 397));
    board.release(QPointF(397, 397));
    QVERIFY(board.selection().isEmpty());
    QVERIFY(!board.scene.selectRectItem());
}

void ViewBandTest::touchTapAlwaysClears()
{
    ViewBoard board;
    BaseGraphicsItem *poem = place(board, QRectF(400, 400, 200, 100), new PoemStandIn);
    // This band encloses the card, so that the tap on empty board has a selection to clear.
    board.drag(QPointF(350, 350), QPointF(700, 700));
    QCOMPARE(board.selection().size(), 1);
    board.touchPress({{1, QPointF(1500, 900)}});
    board.touchRelease({{1, QPointF(1500, 900)}});
    QVERIFY(board.selection().isEmpty());
    // A tap on the card selects nothing, where a click would.
    board.touchPress({{1, QPointF(450, 450)}});
    board.touchRelease({{1, QPointF(450, 450)}});
    QVERIFY(board.selection().isEmpty());
    // A band two pixels wide is still a tap.
    board.touchPress({{1, QPointF(450, 450)}});
    board.touchMove({{1, QPointF(451, 470)}});
    board.touchRelease({{1, QPointF(451, 470)}});
    QVERIFY(board.selection().isEmpty());
    // Both end pixels count: 450 to 451 is 2 wide, 450 to 452 is 3, and that is enough for a drag.
    // The band lies wholly inside the card, so it need not enclose an item to select it.
    board.touchPress({{1, QPointF(450, 450)}});
    board.touchMove({{1, QPointF(452, 470)}});
    board.touchRelease({{1, QPointF(452, 470)}});
    QCOMPARE(board.selection(), QList<BaseGraphicsItem *>{poem});
}

void ViewBandTest::touchDragSelects()
{
    ViewBoard board;
    ProbeItem *a = placeProbe(board, QRectF(100, 100, 50, 50));
    ProbeItem *b = placeProbe(board, QRectF(300, 300, 50, 50));
    placeProbe(board, QRectF(900, 900, 50, 50));
    // The band covers 50 to 320 both ways: a is fully inside, b, from 300 to 350, is only partly
    // covered, and the item at 900 is out of reach.
    board.touchStroke(1, QPointF(50, 50), QPointF(320, 320));
    const QList<BaseGraphicsItem *> selected = board.selection();
    QCOMPARE(QSet<BaseGraphicsItem *>(selected.begin(), selected.end()), (QSet<BaseGraphicsItem *>{a, b}));
}

void ViewBandTest::onePieceSelectsTheWholeStrokeOnly()
{
    ViewBoard board;
    board.view.DrawPenPath();
    // Two zigzag strokes, 8 up and down around each height: the upper runs between y = 92 and 108,
    // the lower between 152 and 168.
    for (int y : {100, 160}) {
        board.press(QPointF(100, y));
        for (int x = 150; x <= 800; x += 50)
            board.move(QPointF(x, y + (x % 100 == 0 ? 8 : -8)));
        board.release(QPointF(800, y));
    }
    const QList<PenPathGroupItem *> strokes = board.strokesOnPage();
    QCOMPARE(strokes.size(), 2);
    // The order of the strokes is not relied on. A first piece starting above 130, which lies
    // between the two strokes, marks the upper one.
    PenPathGroupItem *upper = strokes.first()->getPenPathItemList().first()->sceneBoundingRect().top() < 130
                                  ? strokes.first()
                                  : strokes.last();
    // With only a few pieces, the band could touch them all and the test would not show that one
    // piece brings in the rest.
    QVERIFY(piecesOf(upper).size() > 3);
    board.view.StartSelect();
    // A band across the upper stroke's far end only.
    board.drag(QPointF(700, 60), QPointF(760, 125));
    const QList<BaseGraphicsItem *> selected = board.selection();
    // Comparing sets would hide a piece listed twice, so the set's size is checked against the
    // list's first.
    QCOMPARE(QSet<BaseGraphicsItem *>(selected.begin(), selected.end()).size(), selected.size());
    QCOMPARE(QSet<BaseGraphicsItem *>(selected.begin(), selected.end()), piecesOf(upper));
}

void ViewBandTest::toolsAndInnerItemsAreLeftOut()
{
    ViewBoard board;
    board.scene.addChiGuiItem(0); // a ruler across the middle
    ProbeItem *shape = placeProbe(board, QRectF(100, 100, 200, 100));
    auto *innerText = new ProbeItem;
    innerText->setGeometry(QRectF(120, 120, 100, 40));
    innerText->setParentItem(shape);
    // Selectable like its parent, so it is left out for being a child item and not for lack of the
    // flag.
    innerText->setFlag(QGraphicsItem::ItemIsSelectable);
    // The band crosses the ruler, the shape and its inner item alike; just the shape may come
    // back.
    board.drag(QPointF(20, 20), QPointF(1900, 1060));
    QCOMPARE(board.selection(), QList<BaseGraphicsItem *>{shape});
}

void ViewBandTest::bandDirectionDoesNotMatter()
{
    ViewBoard board;
    // The items start at x = 100, 250, 400, 550 and 700 and are 60 wide. The band from 200 to 580
    // meets the middle three: the first ends at 160, and the fourth is cut at 580 yet still
    // counts.
    for (int i = 0; i < 5; ++i)
        placeProbe(board, QRectF(100 + 150 * i, 300, 60, 60));
    board.drag(QPointF(200, 200), QPointF(580, 400));
    const QList<BaseGraphicsItem *> downRight = board.selection();
    QCOMPARE(downRight.size(), 3);
    // Clears the first selection, so that the second band starts from nothing.
    board.press(QPointF(1800, 1000));
    board.release(QPointF(1800, 1000));
    QVERIFY(board.selection().isEmpty());
    board.drag(QPointF(580, 400), QPointF(200, 200));
    // Compared as lists, so the order of the selection must match too, not just its members.
    QCOMPARE(board.selection(), downRight);
}

TAVLO_TEST_CLASS(ViewBandTest);
#include "tst_band.moc"
