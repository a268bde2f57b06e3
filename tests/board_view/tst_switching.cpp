// Switching operations: mouse tracking, the tool state's record of the
// current operation, the eraser size and clearing at a page switch.
#include "ViewBoard.h"

#include "canvas/SizeControl.h"
#include "input/DrawOperModel.h"
#include "input/EarseOperModel.h"
#include "input/SelectOperation.h"
#include "input/UIManager.h"

#include "DesignSize.h"
#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QtTest>

// Drives a view from one operation to another and checks what has to change along with it. The
// view's own state (mouse tracking, cursor, current operation) is compared with the record in the
// UIManager singleton, which outlives a single board and is shared by the views. The eraser test
// follows a size from the panel through SizeControl and UIManager to the picture on show, and the
// last test follows the selection band across a page switch.
class ViewSwitchingTest : public QObject
{
    Q_OBJECT
private slots:
    void drawGraphicsTracksTheMouseOnlyForPointLists_data();
    void drawGraphicsTracksTheMouseOnlyForPointLists();
    void toolStateFollowsEverySwitch();
    void eraserSizeIsScaledStoredAndApplied();
    void clearOpertionForgetsTheBand();
};

void ViewSwitchingTest::drawGraphicsTracksTheMouseOnlyForPointLists_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("tracking");
    QTest::newRow("rectangle") << int(GS_Rect) << false;
    QTest::newRow("line") << int(GS_Line) << false;
    QTest::newRow("points") << int(GS_Points) << true;
}

void ViewSwitchingTest::drawGraphicsTracksTheMouseOnlyForPointLists()
{
    QFETCH(int, source);
    QFETCH(bool, tracking);
    ViewBoard board;
    QVERIFY(board.view.hasMouseTracking()); // selection tracks
    // The item type and name stay the same in all rows, so a difference in tracking can come only
    // from the source.
    board.view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GraphicsSource(source));
    QCOMPARE(board.view.hasMouseTracking(), tracking);
    QCOMPARE(board.view.currentOperationType(), UOT_Draw);
    QCOMPARE(board.view.cursor().shape(), Qt::CrossCursor);
    // Leaving the drawing tool must undo both of its settings: tracking, which the rectangle and
    // line rows had switched off, and the cross cursor.
    board.view.DrawPenPath();
    QVERIFY(board.view.hasMouseTracking());
    QCOMPARE(board.view.cursor().shape(), Qt::ArrowCursor);
}

void ViewSwitchingTest::toolStateFollowsEverySwitch()
{
    ViewBoard board;
    // A reference, so every comparison below reads the value as it is at that moment.
    int &recorded = UIManager::GetInstance()->currentOperation;
    QCOMPARE(recorded, int(UOT_Select));
    board.view.DrawPenPath();
    QCOMPARE(recorded, int(UOT_Path));
    board.view.DrawGraphics(GIT_Line, QStringLiteral("line"), GS_Line);
    QCOMPARE(recorded, int(UOT_Draw));
    board.view.StartSelect();
    QCOMPARE(recorded, int(UOT_Select));
    BaseOperation *select = board.view.currentOperation();
    // An unknown type is recorded; the selection stays current.
    board.view.toggleOperation(UserOperationType(7));
    QCOMPARE(recorded, 7);
    QCOMPARE(board.view.currentOperation(), select);
    // The reported type follows the record, 7, even though the operation object is still the
    // selection.
    QCOMPARE(board.view.currentOperationType(), UserOperationType(7));

    // A view with no board behind it writes to the same record.
    MyGraphicsView bare;
    bare.toggleOperation(UOT_Path);
    QCOMPARE(recorded, int(UOT_Path));
}

void ViewSwitchingTest::eraserSizeIsScaledStoredAndApplied()
{
    ViewBoard board;
    // The eraser starts with the tool state's size.
    UIManager::GetInstance()->eraseSize = QSize(80, 120);
    board.view.StartErase();
    QCOMPARE(board.view.earseOperation()->earseSize(), QSize(80, 120));
    // The button stays down until the end of the test, so the new size has to reach an eraser
    // picture that is already in use.
    board.press(QPointF(500, 500));
    QCOMPARE(board.view.earseOperation()->earseItem()->pixmap().size(), QSize(80, 120));

    // The panel's design size is scaled to the screen, stored and reaches the
    // picture on show.
    SizeControl::getInstance()->InitSize(QSize(1280, 720));
    EarseStyle style;
    style.kind = 1;
    style.size = QSize(100, 150);
    board.view.updateEarseSize(style);
    const QSize expected = SizeControl::getInstance()->getNewSize(100, 150);
    // A failing QCOMPARE returns from the test at once, so this call stands before the comparisons
    // and runs whatever their result.
    BoardTestSupport::useDesignSize();
    // Two thirds of the design size: 100 becomes 66.7, rounded to 67, and 150 becomes 100.
    QCOMPARE(expected, QSize(67, 100));
    QCOMPARE(UIManager::GetInstance()->eraseSize, expected);
    QCOMPARE(board.view.earseOperation()->earseSize(), expected);
    QCOMPARE(board.view.earseOperation()->earseItem()->pixmap().size(), expected);
    board.release(QPointF(500, 500));
}

void ViewSwitchingTest::clearOpertionForgetsTheBand()
{
    // The page switch deletes the band item; the operation makes a new one.
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    board.drag(QPointF(100, 100), QPointF(300, 300));
    QVERIFY(board.view.selectOperation()->bandItem());
    board.showPage(QStringLiteral("page-2"));
    // The pointer has to be cleared with the item, or the next press would work on a deleted band.
    QVERIFY(!board.view.selectOperation()->bandItem());
    board.press(QPointF(100, 100));
    board.move(QPointF(200, 200));
    QGraphicsRectItem *band = board.view.selectOperation()->bandItem();
    QVERIFY(band);
    QCOMPARE(band->scene(), &board.scene);
    QVERIFY(band->isVisible());
    // The band includes both end positions, so 100 to 200 gives 200 - 100 + 1 = 101 on each side.
    QCOMPARE(band->rect(), QRectF(100, 100, 101, 101));
    board.release(QPointF(200, 200));
    // The release hides the band but keeps the item, so the pointer taken above is still valid
    // here.
    QVERIFY(!band->isVisible());
}

TAVLO_TEST_CLASS(ViewSwitchingTest);
#include "tst_switching.moc"
