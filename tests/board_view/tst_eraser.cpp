// Erasing through the view: the eraser tool erases under the mouse and the
// finger as one undo step with its picture over the board, and ends its
// gesture and forgets its picture when the page changes.
#include "ViewBoard.h"

#include "input/EarseOperModel.h"
#include "input/UIManager.h"

#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QtTest>

namespace {

// A pen stroke by mouse across the page at height y.
void writeAcross(ViewBoard &board, double y)
{
    board.view.DrawPenPath();
    board.press(QPointF(200, y));
    for (int x = 300; x <= 1700; x += 100)
        board.move(QPointF(x, y));
    board.release(QPointF(1700, y));
}

// The view as the teacher sees it, in view pixels.
QImage grabView(ViewBoard &board)
{
    return board.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ViewEraserTest : public QObject
{
    Q_OBJECT
private slots:
    void eraserToolErasesAsOneUndoStep_data();
    void eraserToolErasesAsOneUndoStep();
    void eraserPictureFollowsThePointer();
    void pageSwitchEndsTheGestureAndForgetsThePicture();
};

void ViewEraserTest::eraserToolErasesAsOneUndoStep_data()
{
    QTest::addColumn<bool>("byTouch");
    QTest::newRow("mouse") << false;
    QTest::newRow("finger") << true;
}

void ViewEraserTest::eraserToolErasesAsOneUndoStep()
{
    QFETCH(bool, byTouch);
    ViewBoard board;
    writeAcross(board, 500);
    QCOMPARE(board.strokesOnPage().size(), 1);
    const BoardDump before = board.dump();

    board.view.StartErase();
    QCOMPARE(board.view.currentOperationType(), UOT_Earse);
    QVERIFY(board.view.earseOperation());
    QCOMPARE(board.view.currentOperation(), static_cast<BaseOperation *>(board.view.earseOperation()));
    QCOMPARE(UIManager::GetInstance()->currentOperation, int(UOT_Earse));
    QVERIFY(!board.view.hasMouseTracking());

    // Down across the middle of the stroke: it falls apart in two.
    if (byTouch) {
        board.touchStroke(4, QPointF(900, 200), QPointF(900, 800), 6);
    } else {
        board.drag(QPointF(900, 200), QPointF(900, 800), 6);
    }
    QCOMPARE(board.undoCount(), 2);
    QCOMPARE(board.strokesOnPage().size(), 2);
    QVERIFY(!board.view.earseOperation()->earseItem()->isVisible());
    const BoardDump after = board.dump();

    QVERIFY(board.undo());
    QString difference = BoardDump::difference(before, board.dump());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(board.redo());
    difference = BoardDump::difference(after, board.dump());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Back to the pen and again to the eraser: the same operation, fresh picture.
    EarseOperModel *eraser = board.view.earseOperation();
    board.view.DrawPenPath();
    QVERIFY(!eraser->earseItem());
    board.view.StartErase();
    QCOMPARE(board.view.earseOperation(), eraser);
    board.drag(QPointF(400, 300), QPointF(400, 700), 4);
    QCOMPARE(board.undoCount(), 3);
    QCOMPARE(board.strokesOnPage().size(), 3);
}

void ViewEraserTest::eraserPictureFollowsThePointer()
{
    ViewBoard board;
    writeAcross(board, 540);
    board.view.StartErase();
    const QImage before = grabView(board);
    QVERIFY(qGray(before.pixel(760, 540)) < 100);
    board.press(QPointF(700, 540));
    board.move(QPointF(760, 540));
    QGraphicsPixmapItem *picture = board.view.earseOperation()->earseItem();
    QVERIFY(picture && picture->isVisible());
    const QImage scaled = picture->pixmap().toImage();
    QCOMPARE(scaled.size(), UIManager::GetInstance()->eraseSize);
    const QRgb middle = scaled.pixel(scaled.width() / 2, scaled.height() / 2);

    // Centred on the pointer, over the stroke; nothing of it elsewhere.
    QTRY_COMPARE(grabView(board).pixel(760, 540), middle);
    const QImage erasing = grabView(board);
    if (!qEnvironmentVariableIsEmpty("TAVLO_VIEW_GRABS"))
        erasing.save(qEnvironmentVariable("TAVLO_VIEW_GRABS") + "/erasing.png");
    const QRect shown(QPoint(760 - scaled.width() / 2, 540 - scaled.height() / 2), scaled.size());
    QCOMPARE(erasing.pixel(shown.center()), middle);
    for (QPoint outside : {QPoint(shown.left() - 3, shown.top() - 3), QPoint(shown.right() + 3, shown.bottom() + 3),
                           QPoint(400, 540), QPoint(1200, 540)})
        QCOMPARE(erasing.pixel(outside), before.pixel(outside));

    // The release hides it: the board shows through where the stroke was.
    board.release(QPointF(760, 540));
    QVERIFY(!picture->isVisible());
    QTRY_COMPARE(grabView(board).pixel(760, 540), qRgb(255, 255, 255));
    QCOMPARE(grabView(board).pixel(400, 540), before.pixel(400, 540));
}

void ViewEraserTest::pageSwitchEndsTheGestureAndForgetsThePicture()
{
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    writeAcross(board, 500);
    const BoardDump before = board.dump();

    // Half a sweep, then the page changes under the finger.
    board.view.StartErase();
    board.touchPress({{1, QPointF(900, 200)}});
    board.touchMove({{1, QPointF(900, 500)}});
    board.touchMove({{1, QPointF(900, 800)}});
    QCOMPARE(board.undoCount(), 1);
    board.showPage(QStringLiteral("page-2"));
    QCOMPARE(board.undoCount(), 2); // what was erased, one step
    QVERIFY(!board.view.earseOperation()->earseItem());
    board.touchMove({{1, QPointF(1000, 500)}});
    board.touchRelease({{1, QPointF(1000, 500)}});
    QCOMPARE(board.undoCount(), 2);
    QVERIFY(board.scene.items().isEmpty());

    // The next press makes a new picture on this page.
    board.press(QPointF(300, 300));
    QGraphicsPixmapItem *picture = board.view.earseOperation()->earseItem();
    QVERIFY(picture);
    QCOMPARE(picture->scene(), &board.scene);
    QVERIFY(picture->isVisible());
    board.release(QPointF(300, 300));
    QCOMPARE(board.undoCount(), 2);

    board.showPage(QStringLiteral("page-1"));
    QCOMPARE(board.strokesOnPage().size(), 2);
    QVERIFY(board.undo());
    const QString difference = BoardDump::difference(before, board.dump());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

TAVLO_TEST_CLASS(ViewEraserTest);
#include "tst_eraser.moc"
