// The pen's paints come from the settled page whatever the teacher did
// before on a written page: a select click on the empty board, a band over
// the ink, an eraser sweep, undo and redo, a page switch and back, a teaching
// tool opened, moved and closed, a picture or a shape added. The screen then
// shows what a full repaint shows. Ink written across the compass's legs, far
// outside the compass's own rectangle, stays under them while it is written
// and after the pen lifts.
#include "ScreenCheck.h"
#include "ViewBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/GraphicsItemTypes.h"
#include "input/InputConstants.h"
#include "input/UIManager.h"
#include "scene/SettledPageTally.h"

#include "TestRegistry.h"

#include <QtTest>

#include <cmath>

namespace {

// What the strokes of a flow are written over: rows of waves.
void writeWaves(ViewBoard &board, int rows)
{
    board.view.DrawPenPath();
    for (int row = 0; row < rows; ++row) {
        const QPointF start(260 + 17 * row, 180 + 45 * row);
        board.press(start);
        for (int i = 1; i < 30; ++i)
            board.move(start + QPointF(40 * i, 18 * std::sin(i * 0.7 + row)));
        board.release(start + QPointF(40 * 30, 0));
    }
    QCoreApplication::processEvents();
}

// A stroke written point by point, each point painted before the next comes;
// the pen is still down at the end.
void writeSlowly(ViewBoard &board, QPointF start, QPointF step, int points)
{
    board.press(start);
    for (int i = 1; i < points; ++i) {
        board.move(start + step * i + QPointF(0, 14 * std::sin(i * 0.4)));
        QTest::qWait(int(InputConstants::PenFrameMs) + 1);
    }
}

BaseGraphicsItem *teachingTool(ViewBoard const &board)
{
    const QList<BaseGraphicsItem *> tools = board.itemsOfType({BoardItemType::TeachingTool});
    for (BaseGraphicsItem *tool : tools) {
        if (!tool->parentItem())
            return tool;
    }
    return nullptr;
}

constexpr int RulerIndex = 0;
constexpr int SetSquareIndex = 1;
constexpr int CompassIndex = 4;

} // namespace

class ViewSettledFlowsTest : public QObject
{
    Q_OBJECT
private slots:
    void penPaintsFromTheSettledPageAfter_data();
    void penPaintsFromTheSettledPageAfter();
    void inkAcrossTheCompassLegsStaysUnderThem();
};

void ViewSettledFlowsTest::penPaintsFromTheSettledPageAfter_data()
{
    QTest::addColumn<QString>("flow");
    for (const char *flow :
         {"nothing", "a select click on the empty board", "a band over the ink", "an eraser sweep", "undo and redo",
          "a page switch and back", "the ruler opened, moved and closed", "a set square dragged by its own shape",
          "the compass opened and closed", "a picture added", "a shape drawn"})
        QTest::newRow(flow) << QString::fromLatin1(flow);
}

void ViewSettledFlowsTest::penPaintsFromTheSettledPageAfter()
{
    QFETCH(QString, flow);
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    writeWaves(board, 12);
    if (flow == "a select click on the empty board") {
        board.view.StartSelect();
        board.drag(QPointF(1700, 950), QPointF(1700, 950), 1);
    } else if (flow == "a band over the ink") {
        board.view.StartSelect();
        board.drag(QPointF(200, 150), QPointF(900, 500), 6);
        QVERIFY(!board.selection().isEmpty());
    } else if (flow == "an eraser sweep") {
        board.view.StartErase();
        board.drag(QPointF(500, 150), QPointF(560, 600), 8);
    } else if (flow == "undo and redo") {
        QVERIFY(board.undo());
        QVERIFY(board.redo());
    } else if (flow == "a page switch and back") {
        board.showPage(QStringLiteral("page-2"));
        QCoreApplication::processEvents();
        board.showPage(QStringLiteral("page-1"));
    } else if (flow == "the ruler opened, moved and closed") {
        board.scene.addChiGuiItem(RulerIndex);
        BaseGraphicsItem *ruler = teachingTool(board);
        QVERIFY(ruler);
        QCoreApplication::processEvents();
        ruler->moveBy(-120, 80);
        QCoreApplication::processEvents();
        board.scene.removeNewItem(ruler, false);
    } else if (flow == "a set square dragged by its own shape") {
        // The page under a tool dragged by its own shape is held as a picture.
        board.scene.addChiGuiItem(SetSquareIndex);
        BaseGraphicsItem *setSquare = teachingTool(board);
        QVERIFY(setSquare);
        QCoreApplication::processEvents();
        QVERIFY(QMetaObject::invokeMethod(setSquare, "reshapeStarted"));
        QVERIFY(board.view.holdsPageUnderTool());
        for (int step = 0; step < 5; ++step) {
            setSquare->moveBy(-30, 20);
            QCoreApplication::processEvents();
        }
        QVERIFY(QMetaObject::invokeMethod(setSquare, "reshapeEnded"));
        QVERIFY(!board.view.holdsPageUnderTool());
    } else if (flow == "the compass opened and closed") {
        board.scene.addChiGuiItem(CompassIndex);
        BaseGraphicsItem *compass = teachingTool(board);
        QVERIFY(compass);
        QCoreApplication::processEvents();
        board.scene.removeNewItem(compass, false);
    } else if (flow == "a picture added") {
        QPixmap picture(300, 200);
        picture.fill(QColor(40, 160, 90));
        board.scene.addPixmap(picture);
    } else if (flow == "a shape drawn") {
        board.view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
        board.drag(QPointF(1300, 700), QPointF(1600, 900), 4);
        QTRY_COMPARE(board.view.currentOperationType(), UOT_Select);
    }
    board.view.DrawPenPath();
    QTest::qWait(50);

    SettledPageTally const &tally = board.view.settledPageTally();
    const int servedBefore = tally.served();
    const int fellBackBefore = tally.fellBack();
    writeSlowly(board, QPointF(300, 320), QPointF(22, 3), 40);
    const int served = tally.served() - servedBefore;
    const int fellBack = tally.fellBack() - fellBackBefore;
    // A stroke's first paint reaches past the place of its first piece, as
    // on a page nothing was done to.
    QVERIFY2(served > 30 && fellBack <= 1,
             qPrintable(QStringLiteral("%1 paints served, %2 fell back").arg(served).arg(fellBack)));
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("settled-flow-writing")), 0);
    board.release(QPointF(300 + 22 * 40, 440));
    QTest::qWait(50);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("settled-flow-written")), 0);
}

void ViewSettledFlowsTest::inkAcrossTheCompassLegsStaysUnderThem()
{
    ViewBoard board;
    writeWaves(board, 4);
    board.scene.addChiGuiItem(CompassIndex);
    BaseGraphicsItem *compass = teachingTool(board);
    QVERIFY(compass);
    QCoreApplication::processEvents();
    // The legs reach far below the compass's own rectangle.
    const QRectF own = compass->sceneBoundingRect();
    const QRectF legs = compass->mapRectToScene(compass->childrenBoundingRect());
    QVERIFY2(legs.bottom() > own.bottom() + 200,
             qPrintable(QStringLiteral("%1 %2").arg(own.bottom()).arg(legs.bottom())));

    // Across both legs, well below the compass's rectangle.
    board.view.DrawPenPath();
    const double y = own.bottom() + 0.6 * (legs.bottom() - own.bottom());
    const QPointF start(legs.left() - 80, y);
    writeSlowly(board, start, QPointF((legs.width() + 160) / 40, 0), 41);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("compass-ink-writing")), 0);
    board.release(start + QPointF(legs.width() + 160, 0));
    QTest::qWait(50);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("compass-ink-written")), 0);
}

TAVLO_TEST_CLASS(ViewSettledFlowsTest);
#include "tst_settledflows.moc"
