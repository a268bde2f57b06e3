// Drawing shapes through the view: sizes kept and mended, lines, point
// lists, buttons and fingers, one undo step each, and the return to
// selection 30 ms after the end.
#include "ViewBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "input/DrawOperModel.h"
#include "input/UIManager.h"

#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Closed shapes and lines are counted together, so a test that draws one kind also notices a stray
// item of the other.
QList<int> const ShapeTypes{BoardItemType::CloseShape, BoardItemType::Line};

// The one shape on the board; null (and a failure noted) otherwise.
BaseGraphicsItem *onlyShape(ViewBoard const &board)
{
    // Two shapes give null just as none does, so a caller's QVERIFY on the result also catches a
    // shape that was added twice.
    const QList<BaseGraphicsItem *> shapes = board.itemsOfType(ShapeTypes);
    return shapes.size() == 1 ? shapes.first() : nullptr;
}

} // namespace

// The tests pick a tool with DrawGraphics, send mouse or touch input through ViewBoard, then read
// the item and the undo count. Two moments matter: the shape and its undo step are there as soon
// as the release returns, while finishDraw and the return to selection need the event loop to run.
// Checks of the first kind use QCOMPARE, those of the second QTRY_COMPARE. A fresh board in every
// run keeps shapes and undo steps from carrying over.
class ViewShapeTest : public QObject
{
    Q_OBJECT
private slots:
    void rectangleSizes_data();
    void rectangleSizes();
    void lineEnds_data();
    void lineEnds();
    void finishedShapeIsSelectedAfterTheDelay();
    void pointListEndsOnlyOnRightReleaseOrDoubleClick();
    void tinyPointListIsDropped();
    void onlyTheFirstFingerDraws();
    void touchEndOfALiftedDrawingFingerKeepsItsPosition();
    void halfDrawnShapeGoesWithASwitch();
};

void ViewShapeTest::rectangleSizes_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("button");
    QTest::addColumn<QRectF>("expected");
    // A press and release at one point would give a 0 x 0 rectangle; it becomes 100 x 100 with the
    // pressed point as its top-left corner.
    QTest::newRow("click") << QPointF(300, 200) << QPointF(300, 200) << int(Qt::LeftButton)
                           << QRectF(300, 200, 100, 100);
    // One short side is not enough for mending: the width stays 3 because the height is 50.
    QTest::newRow("3 x 50 kept") << QPointF(300, 200) << QPointF(303, 250) << int(Qt::LeftButton)
                                 << QRectF(300, 200, 3, 50);
    // Both sides are short here, so the dragged size is thrown away and the 100 x 100 default
    // takes its place.
    QTest::newRow("3 x 3 mended") << QPointF(300, 200) << QPointF(303, 203) << int(Qt::LeftButton)
                                  << QRectF(300, 200, 100, 100);
    // The stored rectangle is normalized: its top-left is the release point 300, 250, and the size
    // is 500 - 300 by 400 - 250, never negative.
    QTest::newRow("up-left drag") << QPointF(500, 400) << QPointF(300, 250) << int(Qt::LeftButton)
                                  << QRectF(300, 250, 200, 150);
    // The right button draws like the left one: 420 - 300 by 260 - 200 gives 120 x 60.
    QTest::newRow("right button") << QPointF(300, 200) << QPointF(420, 260) << int(Qt::RightButton)
                                  << QRectF(300, 200, 120, 60);
}

void ViewShapeTest::rectangleSizes()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, button);
    QFETCH(QRectF, expected);
    ViewBoard board;
    board.view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
    board.drag(from, to, 3, Qt::MouseButton(button));
    BaseGraphicsItem *shape = onlyShape(board);
    QVERIFY(shape);
    QCOMPARE(shape->dataRect(), expected);
    QCOMPARE(board.undoCount(), 1);
    // The release only starts the delay, so this has to keep polling with the event loop running.
    // The undo below is then tried with selection current again.
    QTRY_COMPARE(board.view.currentOperationType(), UOT_Select);
    QVERIFY(board.undo());
    QVERIFY(board.itemsOfType(ShapeTypes).isEmpty());
}

// The rows pin the limit on both axes: offsets up to 3 are mended, and 4 on a single axis is
// enough to keep the line as drawn. A mended line runs 100 to the right from its start, so 600,
// 300 ends at 700, 300.
void ViewShapeTest::lineEnds_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("expectedEnd");
    QTest::newRow("click") << QPointF(600, 300) << QPointF(700, 300);
    QTest::newRow("3, 3 mended") << QPointF(603, 303) << QPointF(700, 300);
    // The drag went left and down, yet the mended end still lies to the right: the direction of a
    // tiny drag is not kept.
    QTest::newRow("-3, 2 mended") << QPointF(597, 302) << QPointF(700, 300);
    QTest::newRow("4 in x kept") << QPointF(604, 300) << QPointF(604, 300);
    QTest::newRow("4 in y kept") << QPointF(600, 304) << QPointF(600, 304);
}

void ViewShapeTest::lineEnds()
{
    QFETCH(QPointF, end);
    QFETCH(QPointF, expectedEnd);
    ViewBoard board;
    board.view.DrawGraphics(GIT_Line, QStringLiteral("line"), GS_Line);
    board.drag(QPointF(600, 300), end, 2);
    BaseGraphicsItem *line = onlyShape(board);
    QVERIFY(line);
    QCOMPARE(line->points().size(), 2);
    QCOMPARE(line->points().first(), QPointF(600, 300));
    QCOMPARE(line->points().last(), expectedEnd);
    QCOMPARE(board.undoCount(), 1);
}

void ViewShapeTest::finishedShapeIsSelectedAfterTheDelay()
{
    ViewBoard board;
    // This spy is set before the tool is chosen, so the single selectToggle expected at the end
    // covers the start of drawing as well as the return to selection.
    QSignalSpy toggled(&board.view, &MyGraphicsView::selectToggle);
    board.view.DrawGraphics(GIT_Shape, QStringLiteral("ellipse"), GS_Rect);
    QSignalSpy finished(board.view.drawOperation(), &DrawOperModel::finishDraw);
    board.press(QPointF(200, 200));
    board.move(QPointF(300, 260));
    QElapsedTimer sinceRelease;
    board.release(QPointF(400, 320));
    sinceRelease.start();
    // No event loop has run since the release, so a finishDraw sent directly from the release
    // handler would be caught here.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(board.view.currentOperationType(), UOT_Draw);
    QTRY_COMPARE(finished.count(), 1);
    // The clock starts after release() has returned, a little later than the delay itself, and
    // elapsed() gives whole milliseconds. A full 30 ms wait can therefore read as 29.
    QVERIFY(sinceRelease.elapsed() >= 29);
    BaseGraphicsItem *shape = onlyShape(board);
    QCOMPARE(finished.at(0).at(0).value<BaseGraphicsItem *>(), shape);
    QCOMPARE(board.view.currentOperationType(), UOT_Select);
    QCOMPARE(UIManager::GetInstance()->currentOperation, int(UOT_Select));
    QCOMPARE(board.selection(), QList<BaseGraphicsItem *>{shape});
    QCOMPARE(toggled.count(), 1);
    QVERIFY(!board.view.hasMouseTracking() || board.view.currentOperationType() == UOT_Select);
}

void ViewShapeTest::pointListEndsOnlyOnRightReleaseOrDoubleClick()
{
    // The same clicks are ended once by a right release and once by a double click, with a new
    // board for each pass.
    for (bool byDoubleClick : {false, true}) {
        ViewBoard board;
        board.view.DrawGraphics(GIT_Line, QStringLiteral("line"), GS_Points);
        // Qt sends a widget moves without a pressed button only while mouse tracking is on, and
        // the rubber segment between clicks depends on such moves.
        QVERIFY(board.view.hasMouseTracking());
        QSignalSpy finished(board.view.drawOperation(), &DrawOperModel::finishDraw);
        const QList<QPointF> clicks{{100, 100}, {200, 120}, {260, 220}};
        for (QPointF click : clicks) {
            board.press(click);
            board.release(click);
        }
        // A move without a button shows a rubber segment from the last point.
        board.move(QPointF(300, 300));
        // 60 ms is longer than the 30 ms delay, so a left release that had wrongly ended the list
        // would have sent finishDraw by now.
        QTest::qWait(60);
        QCOMPARE(finished.count(), 0);
        QVERIFY(board.itemsOfType(ShapeTypes).size() == 1);
        // The unfinished shape is already on the board, but its undo step comes only with the end
        // of the list.
        QCOMPARE(board.undoCount(), 0);
        QList<QPointF> expected = clicks;
        if (byDoubleClick) {
            board.doubleClick(QPointF(320, 320));
            expected << QPointF(320, 320);
        } else {
            board.press(QPointF(320, 320), Qt::RightButton);
            board.release(QPointF(320, 320), Qt::RightButton);
            expected << QPointF(320, 320);
        }
        QTRY_COMPARE(finished.count(), 1);
        BaseGraphicsItem *shape = onlyShape(board);
        QVERIFY(shape);
        QList<QPointF> points = shape->points();
        // A double click's own press may add its point once more.
        if (points.size() > expected.size() && points.last() == points.at(points.size() - 2))
            points.removeLast();
        // Four points are expected, the three clicks and the ending one. The hover position 300,
        // 300 must not be among them, as the rubber segment is not part of the shape.
        QCOMPARE(points, expected);
        QCOMPARE(board.undoCount(), 1);
    }
}

// The three points span just 5 x 5, from 100, 100 to 105, 105. Unlike a tiny rectangle or line,
// such a list is not enlarged but removed, without an undo step.
void ViewShapeTest::tinyPointListIsDropped()
{
    ViewBoard board;
    board.view.DrawGraphics(GIT_Line, QStringLiteral("line"), GS_Points);
    QSignalSpy finished(board.view.drawOperation(), &DrawOperModel::finishDraw);
    for (QPointF click : {QPointF(100, 100), QPointF(105, 104)}) {
        board.press(click);
        board.release(click);
    }
    board.press(QPointF(103, 105), Qt::RightButton);
    board.release(QPointF(103, 105), Qt::RightButton);
    QTRY_COMPARE(finished.count(), 1);
    // finishDraw is sent even when nothing was kept, so its receivers must be ready for a null
    // item.
    QCOMPARE(finished.at(0).at(0).value<BaseGraphicsItem *>(), nullptr);
    QVERIFY(board.itemsOfType(ShapeTypes).isEmpty());
    QCOMPARE(board.undoCount(), 0);
    QCOMPARE(board.view.currentOperationType(), UOT_Select);
}

// Finger 1 alone sets the rectangle: 100, 100 to 300, 200 gives 200 x 100. Had finger 2 counted,
// the corner would have gone to 1000, 1000 or 50, 40.
void ViewShapeTest::onlyTheFirstFingerDraws()
{
    ViewBoard board;
    board.view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
    board.touchPress({{1, QPointF(100, 100)}});
    board.touchPress({{2, QPointF(900, 900)}});
    board.touchMove({{1, QPointF(200, 150)}, {2, QPointF(1000, 1000)}});
    board.touchMove({{1, QPointF(300, 200)}, {2, QPointF(50, 40)}});
    // The second finger lifts while the first is still down; this must neither end the shape nor
    // move its corner.
    board.touchRelease({{2, QPointF(50, 40)}});
    board.touchRelease({{1, QPointF(300, 200)}});
    BaseGraphicsItem *shape = onlyShape(board);
    QVERIFY(shape);
    QCOMPARE(shape->dataRect(), QRectF(100, 100, 200, 100));
    QCOMPARE(board.undoCount(), 1);
}

void ViewShapeTest::touchEndOfALiftedDrawingFingerKeepsItsPosition()
{
    // The drawing finger lifts first; the line ends where it was lifted,
    // not at the view's origin.
    ViewBoard board;
    board.view.DrawGraphics(GIT_Line, QStringLiteral("line"), GS_Line);
    board.touchPress({{1, QPointF(400, 400)}});
    board.touchPress({{2, QPointF(900, 900)}});
    board.touchMove({{1, QPointF(600, 500)}});
    board.touchRelease({{1, QPointF(600, 500)}});
    // The other finger leaves after the line has ended, and its position 900, 900 must not reach
    // the finished points.
    board.touchRelease({{2, QPointF(900, 900)}});
    BaseGraphicsItem *line = onlyShape(board);
    QVERIFY(line);
    QCOMPARE(line->points(), (QList<QPointF>{{400, 400}, {600, 500}}));
}

void ViewShapeTest::halfDrawnShapeGoesWithASwitch()
{
    // Mid-drag, a switch of tool, a page switch or clearOpertion takes the
    // shape off the board at once: nothing is left that no page lists.
    for (int how = 0; how < 3; ++how) {
        ViewBoard board;
        board.addPage(QStringLiteral("page-2"));
        board.view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
        board.press(QPointF(100, 100));
        board.move(QPointF(200, 200));
        // QPointer turns null when its object is deleted, so the check after the switch proves
        // that the shape was destroyed and not merely taken out of the scene.
        QPointer<BaseGraphicsItem> shape = onlyShape(board);
        QVERIFY(shape);
        if (how == 0)
            board.view.DrawPenPath();
        else if (how == 1)
            board.showPage(QStringLiteral("page-2"));
        else
            board.view.clearOpertion();
        QVERIFY2(!shape, qPrintable(QString::number(how)));
        // The rest of the abandoned drag still arrives after the switch. It must not bring the
        // shape back or add an undo step, and the 50 ms wait outlasts the 30 ms delay, so a late
        // finish would show.
        board.move(QPointF(300, 300));
        board.release(QPointF(300, 300));
        QTest::qWait(50);
        QCOMPARE(board.undoCount(), 0);
        QVERIFY(board.itemsOfType(ShapeTypes).isEmpty());
    }
}

TAVLO_TEST_CLASS(ViewShapeTest);
#include "tst_shapes.moc"
