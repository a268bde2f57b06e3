/*
 * Checks how the overlay view handles mouse input during a touch, how it switches tools and how it
 * clears. Input goes through OverlayViewFixture, and results are read from the scene's items, the
 * view's current operation and the window's count of hideToolCalls. Some tests switch the tool or
 * clear in the middle of a stroke on purpose, so the order of press, change and further moves is
 * what they test.
 */
#include "BaseOperation.h"
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "MyMiniGraphicsView.h"
#include "OverlayViewFixture.h"

#include "TestRegistry.h"

#include <QtTest>

class ViewTest : public QObject
{
    Q_OBJECT

private slots:
    void mouseDuringATouchDrawsNothing()
    {
        OverlayViewFixture overlay;
        overlay.touch().press(0, QPoint(100, 100), overlay.handle());
        QCOMPARE(overlay.window->hideToolCalls, 1);
        overlay.drag(QPoint(600, 500), QPoint(900, 500));
        overlay.touch().move(0, QPoint(200, 100), overlay.handle());
        overlay.touch().release(0, QPoint(200, 100), overlay.handle());
        QVERIFY(!overlay.pieces().isEmpty());
        // The finger stays at y = 100 and the mouse at y = 500, so a piece reaching down to 150
        // would come from the mouse.
        for (MiniPathItem *piece : overlay.pieces())
            QVERIFY2(piece->sceneBoundingRect().bottom() < 150, "a piece lies where only the mouse went");
        // Still 1, from the finger's press: the ignored mouse press must not hide the pop-ups
        // either.
        QCOMPARE(overlay.window->hideToolCalls, 1);

        // Once the touch is over, the mouse draws again and hides the tool bar's pop-ups.
        overlay.drag(QPoint(600, 500), QPoint(900, 500));
        QCOMPARE(overlay.window->hideToolCalls, 2);
        QVERIFY(overlay.scene()->itemAt(QPointF(700, 500), QTransform()));
    }

    void toolsKeepTheirOperations()
    {
        OverlayViewFixture overlay;
        BaseOperation *pen = overlay.view->currentOperation();
        QCOMPARE(overlay.view->operationType(), PenOperation);
        // The pen's stroke is left open here, without a release, to be picked up again after the
        // tool changes.
        overlay.press(QPoint(100, 300));
        overlay.moveAlong(QPoint(100, 300), QPoint(200, 300));

        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        BaseOperation *eraser = overlay.view->currentOperation();
        QVERIFY(eraser && eraser != pen);
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        QCOMPARE(overlay.view->currentOperation(), eraser);
        // One pen and one eraser, both children of the view: choosing a tool again reuses its
        // operation instead of making another.
        QCOMPARE(overlay.view->findChildren<BaseOperation *>().size(), 2);

        // Any other operation type is stored but keeps the operation.
        overlay.view->toggleOperation(UserOperationType(7));
        QCOMPARE(overlay.view->operationType(), UserOperationType(7));
        QCOMPARE(overlay.view->currentOperation(), eraser);

        // Back to the same pen, whose stroke in progress goes on.
        overlay.view->setTool(MyMiniGraphicsView::Pen);
        QCOMPARE(overlay.view->currentOperation(), pen);
        overlay.moveAlong(QPoint(200, 300), QPoint(400, 300));
        overlay.release(QPoint(400, 300));
        // x = 350 lies in the part drawn after the switch back, with no new press before it.
        QVERIFY(overlay.scene()->itemAt(QPointF(350, 300), QTransform()));
    }

    void clearRemovesEveryPieceOfEveryStroke()
    {
        OverlayViewFixture overlay;
        overlay.press(QPoint(50, 50));
        overlay.release(QPoint(50, 50));
        overlay.drag(QPoint(100, 200), QPoint(900, 260));
        overlay.touch().press(3, QPoint(100, 600), overlay.handle());
        for (int x = 110; x < 500; x += 8)
            overlay.touch().move(3, QPoint(x, 600), overlay.handle());
        overlay.touch().release(3, QPoint(500, 600), overlay.handle());
        // Makes sure there is something to clear: a dot, a mouse stroke and the stroke of touch
        // point 3.
        QVERIFY(overlay.pieces().size() > 10);

        overlay.view->clearAllItem();
        QVERIFY(overlay.scene()->items().isEmpty());
        QImage const shown = overlay.grab();
        QCOMPARE(shown.pixelColor(400, 230), shown.pixelColor(5, 5));
    }

    // The strokes in progress held pieces that the clear destroyed: their
    // pointers draw nothing until they press again.
    void aClearEndsTheStrokesInProgress()
    {
        OverlayViewFixture overlay;
        overlay.touch().press(0, QPoint(100, 100), overlay.handle());
        for (int x = 110; x < 400; x += 8)
            overlay.touch().move(0, QPoint(x, 100), overlay.handle());
        overlay.view->clearAllItem();
        // Finger 0 is still down, so these moves reach a stroke whose pieces are gone.
        for (int x = 400; x < 700; x += 8)
            overlay.touch().move(0, QPoint(x, 100), overlay.handle());
        overlay.touch().release(0, QPoint(700, 100), overlay.handle());
        QVERIFY(overlay.scene()->items().isEmpty());

        overlay.press(QPoint(100, 400));
        overlay.moveAlong(QPoint(100, 400), QPoint(400, 400));
        overlay.view->clearAllItem();
        overlay.moveAlong(QPoint(400, 400), QPoint(700, 400));
        overlay.release(QPoint(700, 400));
        QVERIFY(overlay.scene()->items().isEmpty());

        // A new press draws again.
        overlay.drag(QPoint(100, 500), QPoint(300, 500));
        // The scene was empty before this drag, so these pieces are all new.
        QVERIFY(overlay.pieces().size() > 3);
    }
};

TAVLO_TEST_CLASS(ViewTest);

#include "tst_view.moc"
