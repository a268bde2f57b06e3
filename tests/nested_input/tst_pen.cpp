/*
 * Tests the pen from raw input to the page's records. Mouse and touch events go through the view,
 * and the tests then read points, pieces, undo steps and grabbed pixels. A stroke is a group with
 * one or more pieces; it is registered as a whole when the input ends, the group first and then
 * its pieces, and undo and redo move the same objects out of the scene and back. The tests also
 * cover several fingers, a pen change in mid-stroke, a second button, and positions that round to
 * the same pixel.
 */
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SceneData.h"

#include "SubPixelMouse.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
const QColor PenColour(250, 200, 40);

// Stroke colours in the order of their ids.
QList<QColor> strokeColours(NestedViewFixture const &board)
{
    QList<QColor> colours;
    for (PenGroupItem *stroke : board.strokesOnPage())
        colours.append(stroke->penStyle().color);
    return colours;
}
} // namespace

class PenTest : public QObject
{
    Q_OBJECT

private slots:
    void aTapLeavesOneDisc()
    {
        NestedViewFixture board;
        board.press(QPoint(300, 300));
        board.release(QPoint(300, 300));
        QCOMPARE(board.page()->mUndoList.size(), 1);
        // One record for the group and one for its only piece.
        QCOMPARE(board.page()->mUndoList.first().size(), 2);
        auto const pieces = board.piecesInScene();
        QCOMPARE(pieces.size(), 1);
        PenItem *dot = pieces.first();
        QVERIFY(dot->isSinglePnt());
        // The disc's path has a radius of 4 around (300, 300). The 4 px outline adds 2 more, so
        // paint ends at y 306 and the pixel in row 306 already shows the page.
        QCOMPARE(dot->getPath().boundingRect(), QRectF(296, 296, 8, 8));
        QCOMPARE(dot->pen().width(), 4);
        QImage const shown = board.grab();
        QCOMPARE(shown.pixelColor(300, 300), PenColour);
        QCOMPARE(shown.pixelColor(300, 306), QColor(41, 41, 48));
    }

    // Each finger writes its own stroke with its own undo step, but nothing is registered until
    // the last finger has lifted.
    void twoFingersWriteTwoStrokes()
    {
        NestedViewFixture board;
        board.touch().press(0, QPoint(100, 100), board.handle()).press(1, QPoint(100, 400), board.handle());
        for (int x = 110; x <= 400; x += 10)
            board.touch().move(0, QPoint(x, 100), board.handle()).move(1, QPoint(x, 400), board.handle());
        // The finger still down is named as stationary, so the event carries it along with the one
        // that lifts.
        board.touch().release(0, QPoint(400, 100), board.handle()).stationary(1);
        QVERIFY(board.page()->mShapeHash.isEmpty());
        board.touch().release(1, QPoint(400, 400), board.handle());
        QCOMPARE(board.strokesOnPage().size(), 2);
        QCOMPARE(board.page()->mUndoList.size(), 2);
        QImage const shown = board.grab();
        QCOMPARE(shown.pixelColor(250, 100), PenColour);
        QCOMPARE(shown.pixelColor(250, 400), PenColour);
        // Takes back one finger's stroke and leaves the other.
        board.undo();
        QCOMPARE(board.strokesOnPage().size(), 1);
    }

    // A move of 1 px is too small to count, and it ends the handling of the whole event. The
    // second finger's press sits behind it in the same event and is lost, so that finger never
    // starts a stroke and its later moves draw nothing.
    void aTinyMoveEndsTheTouchEvent()
    {
        NestedViewFixture board;
        board.touch().press(0, QPoint(100, 100), board.handle());
        board.touch().move(0, QPoint(101, 100), board.handle()).press(1, QPoint(100, 400), board.handle());
        for (int x = 110; x <= 300; x += 10)
            board.touch().move(0, QPoint(x, 100), board.handle()).move(1, QPoint(x, 400), board.handle());
        board.touch().release(0, QPoint(300, 100), board.handle()).release(1, QPoint(300, 400), board.handle());
        auto const strokes = board.strokesOnPage();
        QCOMPARE(strokes.size(), 1);
        QCOMPARE(strokes.first()->dataList().first(), QPointF(100, 100));
        QCOMPARE(board.grab().pixelColor(200, 400), QColor(41, 41, 48));
        // The 1 px move added no point.
        QCOMPARE(strokes.first()->dataList().at(1), QPointF(110, 100));
    }

    void aPenChangeReachesOnlyLaterStrokes()
    {
        NestedViewFixture board;
        board.press(QPoint(100, 100));
        board.moveTo(QPoint(200, 100));
        // Changed with the button down: the open stroke keeps its old style to the end, even for
        // points added afterwards.
        board.view->setPenStyle(PenStyle{3, Qt::cyan});
        board.moveTo(QPoint(300, 100));
        board.release(QPoint(300, 100));
        board.drag(QPoint(100, 300), QPoint(300, 300));
        // The strokes come in the order of their ids, so the older one is first.
        QCOMPARE(strokeColours(board), (QList<QColor>{PenColour, QColor(Qt::cyan)}));
        for (PenItem *piece : board.strokesOnPage().first()->getPenPathItemList())
            QCOMPARE(piece->pen().color(), PenColour);
    }

    void aSecondButtonStartsNothing()
    {
        NestedViewFixture board;
        board.press(QPoint(100, 100));
        board.moveTo(QPoint(150, 100));
        board.press(QPoint(150, 100), Qt::RightButton);
        board.moveTo(QPoint(200, 100));
        board.release(QPoint(200, 100), Qt::RightButton);
        // The release of the right button has already ended and registered the stroke, although
        // the left one is still down.
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(board.page()->mUndoList.size(), 1);
        // Kept to show that the moves and the left release that follow add no points and no step.
        int const points = board.strokesOnPage().first()->dataList().size();
        board.moveTo(QPoint(260, 100));
        board.release(QPoint(260, 100));
        QCOMPARE(board.strokesOnPage().first()->dataList().size(), points);
        QCOMPARE(board.page()->mUndoList.size(), 1);
    }

    // Follows one stroke through its whole life: ids and z values on registration, undo and redo
    // that preserve both, and destruction once a new stroke drops the redo list.
    void registrationOfAStroke()
    {
        NestedViewFixture board;
        MyScene *scene = board.scene();
        auto *stroke = new PenGroupItem(PenStyle{6, Qt::red}, scene->getNextZIndex());
        stroke->setScene(scene);
        // The group and its three pieces, four objects in all, which is the count expected from
        // the destroyed signal later.
        QList<QPointer<QObject>> made{stroke};
        for (int i = 0; i < 3; ++i) {
            QPainterPath line(QPointF(100 + 50 * i, 100));
            line.lineTo(150 + 50 * i, 100);
            made.append(stroke->addPathToScene(6, line));
        }
        int destroyed = 0;
        for (auto const &item : made)
            connect(item, &QObject::destroyed, [&destroyed] { ++destroyed; });
        scene->addPenItems(stroke->getPenPathItemList(), false, false);

        auto const pieces = stroke->getPenPathItemList();
        // Ids on a fresh page start at 100, the group takes the first one and its pieces the next
        // three in order.
        QCOMPARE(stroke->shapeID(), 100);
        // Holds the group's z value at 0 and that of piece i at i + 1; each piece must lie above
        // the one before.
        QList<qreal> z{stroke->zValue()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pieces.at(i)->shapeID(), 101 + i);
            QVERIFY(pieces.at(i)->zValue() > z.last());
            z.append(pieces.at(i)->zValue());
        }
        ShapeOperRecord const group = board.page()->mUndoList.last();
        // Records follow the same order as the ids, so entry 0 is the group with id 100 and entry
        // 3 the last piece with id 103.
        QCOMPARE(group.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(group.at(i).shapeID, 100 + i);
            QCOMPARE(group.at(i).type, RecordShapeAdded);
        }

        board.undo();
        QVERIFY(board.piecesInScene().isEmpty());
        // The four objects stay with the page after undo, which is how redo can return them with
        // their ids and z values.
        QCOMPARE(board.page()->mShapeHash.size(), 4);
        board.redo();
        QCOMPARE(board.piecesInScene().size(), 3);
        QCOMPARE(stroke->scene(), scene);
        QCOMPARE(stroke->zValue(), z.first());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pieces.at(i)->shapeID(), 101 + i);
            QCOMPARE(pieces.at(i)->zValue(), z.at(i + 1));
        }

        board.undo();
        // A new stroke makes the undone one unreachable, so its objects are destroyed here. The
        // pointers to the group and its pieces must not be used after this line.
        board.drag(QPoint(100, 500), QPoint(300, 500));
        QCOMPARE(destroyed, 4);
        QVERIFY(!board.page()->mShapeHash.contains(100));
        auto const next = board.strokesOnPage();
        QCOMPARE(next.size(), 1);
        // Ids 100 to 103 are not given out again, even though their items are gone.
        QVERIFY(next.first()->shapeID() >= 104);
    }

    // A pen that rests on one pixel (sub-pixel positions that round alike)
    // must not draw a line from the page's corner, nor anywhere off its path.
    void restingPenStaysOnItsLine_data() { SubPixelMouse::addRestingRows(); }

    void restingPenStaysOnItsLine()
    {
        QFETCH(int, restAt);
        QFETCH(int, restLength);
        NestedViewFixture board;
        QList<QPointF> const positions = SubPixelMouse::strokeWithRest(QPointF(500.3, 300.2), 16, restAt, restLength);
        // Watched while the pen moves: a stray line may live only until its
        // piece settles.
        QRectF reached;
        // Events go to the window, so the positions are shifted by the view's place in it. The
        // unshifted list is kept for the check of the allowed area.
        SubPixelMouse::stroke(board.handle(),
                              SubPixelMouse::shifted(positions, board.view->mapTo(board.window, QPoint(0, 0))), [&] {
                                  // The union starts from a null rectangle, which adds nothing
                                  // itself, so the page's corner can only get in through a piece
                                  // that reaches it.
                                  for (PenItem *piece : board.piecesInScene())
                                      reached |= piece->sceneBoundingRect();
                              });

        QCOMPARE(board.strokesOnPage().size(), 1);
        // With a single piece the check would not cover the joins between pieces.
        QVERIFY(board.piecesInScene().size() > 1);
        QRectF const allowed = SubPixelMouse::reach(positions, board.strokesOnPage().first()->penStyle().width);
        QString where;
        QDebug(&where) << reached << "outside" << allowed;
        // A null rectangle is contained in nothing, so the test also fails if no piece was ever
        // seen.
        QVERIFY2(allowed.contains(reached), qPrintable(where));
    }
};

TAVLO_TEST_CLASS(PenTest);

#include "tst_pen.moc"
