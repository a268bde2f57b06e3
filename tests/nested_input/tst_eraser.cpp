/*
 * Drives the eraser with mouse and touch input and compares the page before and after. A test
 * usually draws a stroke, switches tools with ToggleOperation(3), makes a gesture, then reads the
 * strokes left, the length of the page's undo list and some grabbed pixels. The eraser works as a
 * rectangle centred on the pointer, 202 x 312 at a screen width of 1920, and a gesture that
 * changes something adds one undo step. Undo and redo are checked down to the piece pointers. The
 * screen size lives in a singleton, so it is set back after each test.
 */
#include "EarseOperModel.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "NestraConstants.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SceneData.h"
#include "ShapeRecords.h"
#include "SizeControl.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QtTest>

namespace {
const QColor PageColour(41, 41, 48);
const QColor PenColour(250, 200, 40);

// A stroke of separate straight pieces registered on the page.
PenGroupItem *writePieces(NestedViewFixture &board, QList<QLineF> const &lines, int width = 8)
{
    // The scene is set before the first piece is made, because addPathToScene() is not handed one.
    auto *stroke = new PenGroupItem(PenStyle{width, PenColour}, board.scene()->getNextZIndex());
    stroke->setScene(board.scene());
    // Every line starts its own path, so three lines give three pieces, with gaps wherever the
    // lines leave them.
    for (QLineF const &line : lines) {
        QPainterPath path(line.p1());
        path.lineTo(line.p2());
        stroke->addPathToScene(width, path);
    }
    // Registers the stroke together with its pieces as a single undo step; before this call the
    // page's records know nothing of it.
    board.scene()->addPenItems(stroke->getPenPathItemList(), false, false);
    return stroke;
}

QList<int> recordTypes(ShapeOperRecord const &group)
{
    QList<int> types;
    for (auto const &entry : group)
        types.append(entry.type);
    return types;
}

// A snapshot for comparing a stroke across undo and redo. The pointers tell whether the very same
// pieces came back, the copied paths whether their geometry did. The pointers own nothing, so a
// snapshot must not be followed once its pieces may have been destroyed.
struct StrokeShape
{
    QList<PenItem *> pieces;
    QList<QPainterPath> paths;
};

StrokeShape shapeOf(PenGroupItem *stroke)
{
    StrokeShape shape;
    shape.pieces = stroke->getPenPathItemList();
    for (PenItem *piece : shape.pieces)
        shape.paths.append(piece->getPath());
    return shape;
}
} // namespace

class EraserTest : public QObject
{
    Q_OBJECT

private slots:
    // SizeControl is shared by all tests in the process. Without this reset, a test that runs
    // after the 1366 row would get a smaller eraser and miss its coordinates.
    void cleanup() { SizeControl::getInstance()->InitSize(QSize(1920, 1080)); }

    void aTapErasesUnderThePicture()
    {
        NestedViewFixture board;
        // The line runs well past both sides of the eraser, so a tap in its middle leaves a part
        // on each side.
        board.drag(QPoint(100, 300), QPoint(900, 300));
        QCOMPARE(board.strokesOnPage().size(), 1);
        board.view->ToggleOperation(3);
        board.press(QPoint(500, 300));
        auto *eraser = static_cast<EarseOperModel *>(board.view->operation());
        QGraphicsPixmapItem *picture = eraser->picture();
        QVERIFY(picture->isVisible());
        // Centred on the tap: 500 - 202 / 2 = 399 and 300 - 312 / 2 = 144. The rectangle therefore
        // spans x 399 to 601 and y 144 to 456.
        QCOMPARE(picture->boundingRect(), QRectF(399, 144, 202, 312));
        QCOMPARE(picture->zValue(), 9000.0);
        board.release(QPoint(500, 300));
        QVERIFY(!picture->isVisible());

        QCOMPARE(board.strokesOnPage().size(), 2);
        // One step for drawing the stroke and one for the tap.
        QCOMPARE(board.page()->mUndoList.size(), 2);
        QImage const shown = board.grab();
        QCOMPARE(shown.pixelColor(300, 300), PenColour);
        QCOMPARE(shown.pixelColor(500, 300), PageColour);
        // x 405 lies 6 px inside the left edge at 399 and is erased; x 380 lies 19 px outside it
        // and keeps the pen colour.
        QCOMPARE(shown.pixelColor(405, 300), PageColour);
        QCOMPARE(shown.pixelColor(380, 300), PenColour);
    }

    void theRightButtonDoesNothing()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 300), QPoint(900, 300));
        board.view->ToggleOperation(3);
        // A release without a gesture leaves alone the strokes that the last
        // gesture touched, also once an undo has joined them again.
        board.press(QPoint(500, 300));
        board.release(QPoint(500, 300));
        board.undo();
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(board.page()->mUndoList.size(), 1);
        board.press(QPoint(500, 300), Qt::RightButton);
        board.moveTo(QPoint(520, 300));
        board.release(QPoint(520, 300), Qt::RightButton);
        QVERIFY(!static_cast<EarseOperModel *>(board.view->operation())->picture());
        QCOMPARE(board.page()->mUndoList.size(), 1);
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(board.grab().pixelColor(500, 300), PenColour);

        // The touched stroke is destroyed once its addition is undone and a
        // clear screen drops the redo list; a release must not reach it.
        board.undo();
        board.scene()->removeAllItem(true);
        QVERIFY(board.page()->mShapeHash.isEmpty());
        board.press(QPoint(500, 300), Qt::RightButton);
        board.release(QPoint(500, 300), Qt::RightButton);
        // The one step is the clear screen itself, since undoing the stroke had emptied the list
        // before it.
        QCOMPARE(board.page()->mUndoList.size(), 1);
    }

    void acrossTheMiddleSplitsAndUndoJoins()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 300), QPoint(1100, 300));
        PenGroupItem *stroke = board.strokesOnPage().first();
        // Taken before the cut, as undo has to bring back exactly these pieces and paths.
        StrokeShape const before = shapeOf(stroke);
        board.view->ToggleOperation(3);
        // The pointer crosses the line at x 600, which clears x 499 to 701 and leaves an end on
        // either side.
        board.drag(QPoint(600, 100), QPoint(600, 600), 20);
        auto const split = board.strokesOnPage();
        QCOMPARE(split.size(), 2);
        // The original group stays on as one part; only the other part gets a new group.
        QCOMPARE(split.first(), stroke);
        StrokeShape const afterCut = shapeOf(stroke);
        StrokeShape const otherPart = shapeOf(split.last());
        QCOMPARE(board.grab().pixelColor(600, 300), PageColour);

        board.undo();
        QCOMPARE(board.strokesOnPage(), QList<PenGroupItem *>{stroke});
        StrokeShape const restored = shapeOf(stroke);
        // Equal pointers mean that undo puts the old pieces back rather than building copies.
        QCOMPARE(restored.pieces, before.pieces);
        QCOMPARE(restored.paths, before.paths);
        QCOMPARE(board.grab().pixelColor(600, 300), PenColour);

        board.redo();
        QCOMPARE(board.strokesOnPage().size(), 2);
        QCOMPARE(shapeOf(stroke).paths, afterCut.paths);
        QCOMPARE(shapeOf(board.strokesOnPage().last()).pieces, otherPart.pieces);
        QCOMPARE(board.grab().pixelColor(600, 300), PageColour);
    }

    // The tap covers x 399 to 601. The middle piece, 490 to 510, lies wholly inside, while the
    // outer two end at 150 and start at 800 and are not touched.
    void aPieceErasedWholeComesBackAtItsPlace()
    {
        NestedViewFixture board;
        PenGroupItem *stroke =
            writePieces(board, {QLineF(100, 300, 150, 300), QLineF(490, 300, 510, 300), QLineF(800, 300, 850, 300)});
        PenItem *middle = stroke->getPenPathItemList().at(1);
        board.view->ToggleOperation(3);
        board.press(QPoint(500, 300));
        board.release(QPoint(500, 300));
        // Read before the undo below, because the entry's record pointer is followed here.
        ShapeOperRecord const group = board.page()->mUndoList.last();
        QCOMPARE(recordTypes(group).mid(0, 2), (QList<int>{11, 9}));
        QCOMPARE(group.first().shapeID, middle->shapeID());
        auto *removed = static_cast<PenItemAddOrDeleteData *>(group.first().record);
        QCOMPARE(removed->oriGroupItemID(), stroke->shapeID());
        // The index in the record is what lets undo put the piece back between its neighbours
        // instead of at an end.
        QCOMPARE(removed->index(), 1);
        QVERIFY(!middle->scene());
        // The piece has left the scene but the page still holds it, so undo can use the same
        // object.
        QVERIFY(board.page()->mShapeHash.contains(middle->shapeID()));
        // The pieces left no longer join: the last one is a stroke of its own.
        QCOMPARE(recordTypes(group).mid(2), (QList<int>{1, 11, 12}));
        QCOMPARE(board.strokesOnPage().size(), 2);

        board.undo();
        QCOMPARE(middle->scene(), board.scene());
        QCOMPARE(stroke->getPenPathItemIndex(middle), 1);
        QCOMPARE(stroke->getPenPathItemList().size(), 3);
        QCOMPARE(board.strokesOnPage().size(), 1);
    }

    // The eraser passes at y 500 and reaches y 344 to 656. That misses the stroke at y 100 but
    // runs right over the shape, which the eraser must leave as it is.
    void aGestureThatChangesNothingIsNoStep()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 100), QPoint(900, 100));
        QList<BaseShapeObject *> shapes{new TestShapeItem(QRectF(450, 450, 100, 100))};
        board.scene()->addLocalGraphicsItem(shapes);
        QPainterPath const shapePath = shapes.first()->path();
        board.view->ToggleOperation(3);
        // Gives late signals from the setup time to arrive before the spy starts to count.
        QTest::qWait(300);
        QSignalSpy thumbnails(board.scene(), &MyScene::sceneLocalChanged);
        board.drag(QPoint(300, 500), QPoint(700, 500), 10);
        // The two steps are the stroke and the added shape; the gesture adds none.
        QCOMPARE(board.page()->mUndoList.size(), 2);
        QCOMPARE(shapes.first()->path(), shapePath);
        QCOMPARE(shapes.first()->scene(), board.scene());
        // The signal may come with a delay, so a count taken at once would prove little.
        QTest::qWait(300);
        QCOMPARE(thumbnails.count(), 0);
    }

    // The first finger rests at (200, 200) and reaches down to y 356, far from the stroke at y
    // 650. The second finger runs along the stroke and would cut it if it were obeyed.
    void onlyTheFirstFingerErases()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 650), QPoint(1100, 650));
        StrokeShape const before = shapeOf(board.strokesOnPage().first());
        board.view->ToggleOperation(3);
        board.touch().press(0, QPoint(200, 200), board.handle());
        // The resting finger is named in each event so that it stays part of the touch while the
        // other one moves.
        board.touch().stationary(0).press(1, QPoint(600, 650), board.handle());
        for (int x = 610; x <= 800; x += 10)
            board.touch().stationary(0).move(1, QPoint(x, 650), board.handle());
        board.touch().release(0, QPoint(200, 200), board.handle()).release(1, QPoint(800, 650), board.handle());
        QCOMPARE(board.strokesOnPage().size(), 1);
        QCOMPARE(shapeOf(board.strokesOnPage().first()).paths, before.paths);
        QCOMPARE(board.page()->mUndoList.size(), 1);
    }

    // The counterpart of the test above: 25 moves of one finger cross the stroke, yet they add a
    // single undo step to the one from drawing.
    void theFirstFingerErasesAsItMoves()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 650), QPoint(1100, 650));
        board.view->ToggleOperation(3);
        board.touch().press(0, QPoint(600, 200), board.handle());
        for (int y = 220; y <= 700; y += 20)
            board.touch().move(0, QPoint(600, y), board.handle());
        board.touch().release(0, QPoint(600, 700), board.handle());
        QCOMPARE(board.strokesOnPage().size(), 2);
        QCOMPARE(board.page()->mUndoList.size(), 2);
    }

    // Half the pen width is added to the edge at 456. For the 20 px pen that gives 466, past its
    // line at 459, so it goes; for the 4 px pen it gives 458, short of its line at 461, so it
    // stays. Without the growth the wide line would survive too.
    void theRectangleGrowsByHalfThePenWidth()
    {
        NestedViewFixture board;
        // The picture's bottom edge lies at y 456 for a tap at (500, 300).
        PenGroupItem *wide = writePieces(board, {QLineF(450, 459, 550, 459)}, 20);
        PenGroupItem *thin = writePieces(board, {QLineF(450, 461, 550, 461)}, 4);
        QPainterPath const thinPath = thin->getPenPathItemList().first()->getPath();
        board.view->ToggleOperation(3);
        board.press(QPoint(500, 300));
        board.release(QPoint(500, 300));
        QVERIFY(wide->getPenPathItemList().isEmpty());
        QCOMPARE(thin->getPenPathItemList().first()->getPath(), thinPath);
    }

    void everyPictureLoads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("eraser") << QString(Nestra::EraserPicture) << QSize(404, 624);
        QTest::newRow("item cursor") << QString(Nestra::HoverCursorPicture) << QSize(48, 48);
    }

    void everyPictureLoads()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A picture that fails to load gives a null image of size 0 x 0, so the size check also
        // catches a missing file.
        QImage const picture(path);
        QCOMPARE(picture.size(), size);
        // Drawn, not blank.
        QVERIFY(picture.pixelColor(size.width() / 2, size.height() / 2).alpha() > 0);
    }

    // The sizes match the 404 x 624 picture scaled by screen width / 3840 and cut to whole pixels.
    // For 1366 that is 143.7 and 221.98, giving 143 x 221, not 144 x 222.
    void thePictureFollowsTheScreen_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920") << 1920 << QSize(202, 312);
        QTest::newRow("3840") << 3840 << QSize(404, 624);
        QTest::newRow("1366") << 1366 << QSize(143, 221);
    }

    void thePictureFollowsTheScreen()
    {
        QFETCH(int, screenWidth);
        QFETCH(QSize, size);
        // Set before the board exists, so that view and eraser are both made under the new size.
        SizeControl::getInstance()->InitSize(QSize(screenWidth, 1080));
        NestedViewFixture board;
        board.view->ToggleOperation(3);
        board.press(QPoint(500, 400));
        QGraphicsPixmapItem *picture = static_cast<EarseOperModel *>(board.view->operation())->picture();
        QCOMPARE(picture->pixmap().size(), size);
        QCOMPARE(picture->boundingRect().size(), QSizeF(size));
        // The halves are whole-number divisions: for 143 x 221 the offset is 500 - 71 = 429 and
        // 400 - 110 = 290.
        QCOMPARE(picture->offset(), QPointF(500 - size.width() / 2, 400 - size.height() / 2));
        board.release(QPoint(500, 400));
    }
};

TAVLO_TEST_CLASS(EraserTest);

#include "tst_eraser.moc"
