/*
 * Checks how the view routes mouse and touch input to its current operation and how it swaps
 * operations. ProbeView overrides the factory so that the operations it creates write their calls
 * into a log, and the tests compare that log with the expected order. The tests about pen styles
 * and unknown types use the fixture's own view and look at the real operation objects. Switching
 * also writes the process-wide CommonUITool state, so the mode is put back after each test.
 */
#include "BaseOperation.h"
#include "CommonUITool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PathOperModelNestra.h"
#include "SceneData.h"
#include "SelectOperModel.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QMouseEvent>
#include <QtTest>

namespace {
// Writes what reaches it into a log shared with the test.
class ProbeOperation : public BaseOperation
{
public:
    // Keeps a reference, so the log has to outlive the probe, whose destructor still appends to
    // it.
    ProbeOperation(QStringList &log)
        : mLog(log)
    {
    }
    ~ProbeOperation() override { mLog.append("deleted"); }

    void Finish() override { mLog.append("finish"); }
    void mousePressEvent(QMouseEvent *) override { mLog.append("press"); }
    void mouseMoveEvent(QMouseEvent *) override { mLog.append("move"); }
    void mouseReleaseEvent(QMouseEvent *) override { mLog.append("release"); }
    void touchBegine(QTouchEvent *) override { mLog.append("touch begin"); }
    void touchUpdate(QTouchEvent *) override { mLog.append("touch update"); }
    void touchEnd(QTouchEvent *) override { mLog.append("touch end"); }
    void endOpenGesture() override { mLog.append("end gesture"); }

private:
    QStringList &mLog;
};

// A view whose every operation is a probe.
class ProbeView : public MyGraphicsView
{
public:
    // The probe writes into the log: it goes first.
    ~ProbeView() override { ToggleOperation(0); }

    QStringList log;

protected:
    BaseOperation *createOperation(int type) override { return type ? new ProbeOperation(log) : nullptr; }
};
} // namespace

class ViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, failed ones included. ToggleOperation() changes
    // the global mode, which would otherwise leak into the next test.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    void aPressHidesThePanelsBeforeTheOperationSeesIt()
    {
        auto *probe = new ProbeView;
        NestedViewFixture board(probe);
        QObject::connect(probe, &MyGraphicsView::hidePanel, [probe] { probe->log.append("hide panel"); });
        // Drops whatever building the board has logged, so that the comparison covers the gesture
        // alone.
        probe->log.clear();
        board.press(QPoint(100, 100));
        board.moveTo(QPoint(120, 100));
        board.release(QPoint(120, 100));
        // The panels are hidden once, ahead of the press. The move and the release do not ask for
        // it again.
        QCOMPARE(probe->log, (QStringList{"hide panel", "press", "move", "release"}));
    }

    void aTouchIsConsumedAndItsMouseIgnored()
    {
        auto *probe = new ProbeView;
        NestedViewFixture board(probe);
        QObject::connect(probe, &MyGraphicsView::hidePanel, [probe] { probe->log.append("hide panel"); });
        probe->log.clear();
        QWidget *viewport = probe->viewport();
        board.touch().press(0, QPoint(200, 200), board.handle());
        // The press the system makes of the same touch.
        QMouseEvent synthesised(QEvent::MouseButtonPress, QPointF(200, 200), QPointF(200, 200), QPointF(200, 200),
                                Qt::LeftButton, Qt::LeftButton, {}, Qt::MouseEventSynthesizedBySystem);
        // sendEvent() delivers before it returns. If the view let this event through, a "press"
        // would stand between "touch begin" and "touch update".
        QApplication::sendEvent(viewport, &synthesised);
        board.touch().move(0, QPoint(230, 200), board.handle());
        board.touch().release(0, QPoint(230, 200), board.handle());
        QCOMPARE(probe->log, (QStringList{"hide panel", "touch begin", "touch update", "touch end"}));
    }

    void selectionLeavesAPressOnAnItemToTheItem()
    {
        auto *probe = new ProbeView;
        NestedViewFixture board(probe);
        // The probe stands in for the selection operation here. What is under test is the view's
        // own choice between item and operation.
        probe->ToggleOperation(2);
        QList<BaseShapeObject *> items{new TestShapeItem(QRectF(300, 300, 80, 80))};
        board.scene()->addLocalGraphicsItem(items);
        probe->log.clear();
        // (600, 600) is empty canvas, while (340, 340) further down lies inside the item, which
        // spans 300 to 380 both ways.
        board.press(QPoint(600, 600));
        board.release(QPoint(600, 600));
        QCOMPARE(probe->log, (QStringList{"press", "release"}));
        probe->log.clear();
        board.press(QPoint(340, 340));
        QVERIFY(!probe->log.contains("press"));
        probe->log.clear();
        board.moveTo(QPoint(360, 340));
        board.release(QPoint(360, 340));
        // The item keeps the whole gesture: once it has taken the press, the move and the release
        // pass the operation by as well.
        QVERIFY2(probe->log.isEmpty(), qPrintable(probe->log.join(", ")));
    }

    void aSwitchEndsFinishesAndReplacesTheOperation()
    {
        auto *probe = new ProbeView;
        NestedViewFixture board(probe);
        probe->log.clear();
        probe->ToggleOperation(3);
        // The order matters: an open gesture is ended and the work finished while the old
        // operation is still alive, and only then is it deleted.
        QCOMPARE(probe->log, (QStringList{"end gesture", "finish", "deleted"}));
        QCOMPARE(CommonUITool::CurOperationModel, 3);
        probe->log.clear();
        probe->clearOperaction();
        // Clearing finishes the current operation but keeps the object, hence no "deleted" entry.
        QCOMPARE(probe->log, QStringList{"finish"});
    }

    void aNewPenKeepsThePenStyle()
    {
        NestedViewFixture board;
        QPointer<BaseOperation> first = board.view->operation();
        board.view->ToggleOperation(1);
        // The pen is a new object, so its style cannot simply have survived in the old one and
        // must be handed over.
        QVERIFY(!first);
        auto *second = qobject_cast<PathOperModelNestra *>(board.view->operation());
        QVERIFY(second);
        QCOMPARE(second->penStyle().width, 8);
        QCOMPARE(second->penStyle().color, QColor(250, 200, 40));
        // The new operation also has to be tied to the scene and the view again.
        QCOMPARE(second->mScene, board.scene());
        QCOMPARE(second->mView, board.view.data());
    }

    void aPenChosenWhileErasingReachesTheNextPen()
    {
        NestedViewFixture board;
        board.view->ToggleOperation(3);
        // No pen operation exists in this mode, so the style is kept in CommonUITool::DrawPen and
        // the next pen starts from there.
        board.view->setPenStyle(PenStyle{12, Qt::green});
        QCOMPARE(CommonUITool::DrawPen.width(), 12);
        QCOMPARE(CommonUITool::DrawPen.color(), QColor(Qt::green));
        QVERIFY(!qobject_cast<PathOperModelNestra *>(board.view->operation()));
        board.view->ToggleOperation(1);
        auto *pen = qobject_cast<PathOperModelNestra *>(board.view->operation());
        QCOMPARE(pen->penStyle().width, 12);
        QCOMPARE(pen->penStyle().color, QColor(Qt::green));
    }

    void unknownTypesLeaveNoOperation()
    {
        NestedViewFixture board;
        board.view->ToggleOperation(2);
        QVERIFY(qobject_cast<SelectOperModel *>(board.view->operation()));
        board.view->ToggleOperation(7);
        QVERIFY(!board.view->operation());
        // With no operation set, a press and release have to pass without effect: no shape gets
        // registered on the page.
        board.press(QPoint(100, 100));
        board.release(QPoint(100, 100));
        QVERIFY(board.page()->mShapeHash.isEmpty());
    }

    void theSceneFollowsTheViewSize()
    {
        NestedViewFixture board;
        QCOMPARE(board.scene()->sceneRect(), QRectF(0, 0, NestedViewFixture::Width, NestedViewFixture::Height));
        // The scene rectangle keeps its origin at (0, 0) and takes over the new size, so 500 x 400
        // gives (0, 0, 500, 400).
        board.view->resize(500, 400);
        QCOMPARE(board.scene()->sceneRect(), QRectF(0, 0, 500, 400));
    }
};

TAVLO_TEST_CLASS(ViewTest);

#include "tst_view.moc"
