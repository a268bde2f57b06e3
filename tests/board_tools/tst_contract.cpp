// What every teaching tool shares on the board: its kind, its place and z
// value, no undo records of its own, strokes drawn along it that undo as one
// pen stroke each, the first-finger rule and closing from its own handler.
#include "ToolBoard.h"

#include "input/UIManager.h"
#include "pages/PPTEditSliderData.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "tools/CustomItem_DengYao.h"
#include "tools/CustomItem_LiangJiaoQi.h"
#include "tools/CustomItem_YuanGui.h"
#include "tools/CustomItem_ZhiChi.h"
#include "tools/CustomItem_ZhiJiao.h"
#include "tools/YuanGui_hinge.h"
#include "tools/YuanGui_leftFoot.h"
#include "tools/YuanGui_rightFoot.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QPointer>
#include <QtTest>

namespace {

// Looks only at items in the scene, so a stroke that has been undone is not counted even while its
// undo step still holds it.
QList<PenPathItem *> penPieces(QGraphicsScene const &scene)
{
    QList<PenPathItem *> pieces;
    for (QGraphicsItem *item : scene.items()) {
        if (auto *piece = dynamic_cast<PenPathItem *>(item))
            pieces << piece;
    }
    return pieces;
}

// Where a press closes each tool, in item coordinates, once it is painted.
QPointF closePoint(BaseGraphicsItem *tool)
{
    if (dynamic_cast<CustomItem_ZhiChi *>(tool))
        return QPointF(20 + 25, (150 - 50) / 2 + 30 + 25);
    if (dynamic_cast<CustomItem_ZhiJiao *>(tool))
        return QPointF(60 + 25, 100 + 25);
    if (dynamic_cast<CustomItem_DengYao *>(tool))
        return QPointF(60 + 25, 170 + 25);
    if (dynamic_cast<CustomItem_LiangJiaoQi *>(tool))
        return QPointF(75 + 90 + 25, 300 - 70 + 25);
    // Whatever is left must be the compass, as the cast is unchecked; a new kind of tool needs its
    // own branch above. The close square belongs to the head, so its centre is mapped into the
    // compass's coordinates.
    auto *compass = static_cast<CustomItem_YuanGui *>(tool);
    return compass->head()->mapToParent(compass->head()->closeSquare().center());
}

} // namespace

// Runs the same demands over all five tools, by the index the scene places them with: 0 ruler, 1
// and 2 set squares, 3 protractor, 4 compass. Tests that need exact pointer positions call the
// tools' routines or emit the pen leg's signals; closing and the finger rule go through the window
// or viewport.
class ToolContractTest : public QObject
{
    Q_OBJECT
private slots:
    void everyPartIsATeachingTool();
    void placedAboveTheCounterAndCentred_data();
    void placedAboveTheCounterAndCentred();
    void unknownIndexPlacesNothing();
    void gesturesMakeNoUndoRecords();
    void undoAfterPlacingLeavesTheTool();
    void finishedLineIsOneUndoablePenStroke();
    void undoneLineGoesWithItsUndoStep();
    void finishedArcIsOneUndoablePenStroke();
    void pressWithoutMoveAddsNothing();
    void closing_data();
    void closing();
    void secondFingerChangesNothing();
};

void ToolContractTest::everyPartIsATeachingTool()
{
    CustomItem_ZhiChi ruler;
    CustomItem_ZhiJiao square30;
    CustomItem_DengYao square45;
    CustomItem_LiangJiaoQi protractor;
    CustomItem_YuanGui compass;
    const QList<QGraphicsItem *> items = {&ruler,   &square30,           &square45,        &protractor,
                                          &compass, compass.needleLeg(), compass.penLeg(), compass.head()};
    for (QGraphicsItem *item : items)
        QCOMPARE(item->type(), 65644);
    QCOMPARE(compass.childItems().size(), 3);
    QCOMPARE(ruler.name(), QStringLiteral("CustomItem_ZhiChi"));
    QCOMPARE(compass.head()->name(), QStringLiteral("YuanGui_hinge"));
}

void ToolContractTest::placedAboveTheCounterAndCentred_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("position");
    // A tool's position is half of what its size leaves of the board: the ruler, 566 by 151, lands
    // at (677, 464.5).
    QTest::newRow("ruler") << 0 << QPointF((1920 - 566) / 2.0, (1080 - 151) / 2.0);
    QTest::newRow("30-60-90") << 1 << QPointF((1920 - 519) / 2.0, (1080 - 300) / 2.0);
    QTest::newRow("45-45-90") << 2 << QPointF((1920 - 400) / 2.0, (1080 - 400) / 2.0);
    QTest::newRow("protractor") << 3 << QPointF((1920 - 610) / 2.0, (1080 - 310) / 2.0);
    // The compass is not centred by its size: its origin goes to (1010, 490), 50 right of and 50
    // above the middle of the board.
    QTest::newRow("compass") << 4 << QPointF((1920 + 100) / 2.0, (1080 - 100) / 2.0);
}

void ToolContractTest::placedAboveTheCounterAndCentred()
{
    QFETCH(int, index);
    QFETCH(QPointF, position);
    ToolBoard board;
    placeFinishedProbe(board.scene, QRectF(0, 0, 50, 50));
    // Asking for a z value uses one up, so the tool gets the one after it. If this call returns 2,
    // the tool takes 3 and stands at 3003.
    const qint64 next = board.scene.getNewZValue() + 1;
    BaseGraphicsItem *tool = board.placeTool(index);
    QVERIFY(tool);
    QCOMPARE(tool->zValue(), qreal(next + 3000));
    QCOMPARE(tool->pos(), position);
    QVERIFY(board.scene.currentPage()->drawItems.values().contains(tool));
    QVERIFY(!tool->uid().isEmpty());
}

void ToolContractTest::unknownIndexPlacesNothing()
{
    ToolBoard board;
    // -1 and 5 lie just outside the valid range of 0 to 4, and 99 far beyond it.
    for (int index : {-1, 5, 99})
        board.scene.addChiGuiItem(index);
    QCOMPARE(board.toolItems().size(), 0);
}

void ToolContractTest::gesturesMakeNoUndoRecords()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    auto *square = board.place<CustomItem_DengYao>(2);
    // Move, rotate and resize each.
    ToolBoard::press(ruler, QPointF(300, 120));
    ToolBoard::move(ruler, QPointF(350, 140));
    ToolBoard::release(ruler, QPointF(350, 140));
    // A press at x 470 starts a turn; the one at x 530 further down starts a resize, which the
    // move to x 700 turns into a longer ruler.
    ToolBoard::press(ruler, QPointF(565 - 120 + 25, 105));
    ToolBoard::move(ruler, QPointF(565 - 120 + 25, 300));
    ToolBoard::release(ruler, QPointF(565 - 120 + 25, 300));
    ToolBoard::press(ruler, QPointF(565 - 60 + 25, 105));
    ToolBoard::move(ruler, QPointF(700, 105));
    ToolBoard::release(ruler, QPointF(700, 105));
    ToolBoard::press(protractor, QPointF(300, 180));
    ToolBoard::move(protractor, QPointF(300, 100));
    ToolBoard::release(protractor, QPointF(300, 100));
    ToolBoard::press(square, QPointF(80, 300));
    ToolBoard::move(square, QPointF(120, 320));
    ToolBoard::release(square, QPointF(120, 320));
    // These three checks show that the gestures took effect. Without them, an undo count of 0
    // would also pass if every press had missed.
    QVERIFY(ruler->rotation() != 0);
    QVERIFY(ruler->body().width() > 565);
    QVERIFY(protractor->frame().height() > 300);
    QCOMPARE(board.undoCount(), 0);

    // This is the set square's close point, so only the ruler and the protractor remain, and
    // closing leaves no undo step either.
    ToolBoard::press(square, QPointF(85, 195));
    QCOMPARE(board.toolItems().size(), 2);
    QCOMPARE(board.undoCount(), 0);
}

void ToolContractTest::undoAfterPlacingLeavesTheTool()
{
    ToolBoard board;
    auto *probe = new ProbeItem;
    probe->setGeometry(QRectF(10, 10, 40, 40));
    probe->drawFinish();
    board.scene.addNewItem(probe, true, true);
    QCOMPARE(board.undoCount(), 1);
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    // The count stays at 1: placing a tool records nothing, so the undo below takes away the probe
    // and not the ruler.
    QCOMPARE(board.undoCount(), 1);
    QVERIFY(board.undo());
    QCOMPARE(probe->scene(), nullptr);
    QCOMPARE(ruler->scene(), &board.scene);
    // The probe's step was the only one, so a further undo reports false and must not fall back on
    // removing the tool.
    QVERIFY(!board.undo());
    QCOMPARE(ruler->scene(), &board.scene);
}

void ToolContractTest::finishedLineIsOneUndoablePenStroke()
{
    ToolBoard board;
    UIManager::GetInstance()->penStyle = penStyle(8);
    // The colour has to be set after the line above, which replaces the whole pen style.
    UIManager::GetInstance()->penStyle.color = QColor("#E31C2D");
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    ToolBoard::press(ruler, QPointF(100, 40));
    for (int x = 120; x <= 300; x += 20)
        ToolBoard::move(ruler, QPointF(x, 45));
    // During the drag the line is already on the board as a single piece, however many moves come
    // in; its undo step is added only on release.
    QCOMPARE(penPieces(board.scene).size(), 1);
    QCOMPARE(board.undoCount(), 0);
    ToolBoard::release(ruler, QPointF(300, 45));

    QCOMPARE(board.undoCount(), 1);
    const QList<PenPathItem *> pieces = penPieces(board.scene);
    QCOMPARE(pieces.size(), 1);
    QCOMPARE(pieces[0]->style().width, 8);
    QCOMPARE(pieces[0]->style().color, QColor("#E31C2D"));
    const QRectF drawn = pieces[0]->sceneBoundingRect();
    // The line is expected at item y 26: the edge at 30 less 4, half the pen's width of 8. The
    // pointer ran at 40 and 45, so the stroke must follow the edge and not the pointer.
    QVERIFY2(qAbs(drawn.center().y() - (ruler->pos().y() + 30 - 4)) < 5,
             qPrintable(QString::number(drawn.center().y())));

    QVERIFY(board.undo());
    QCOMPARE(penPieces(board.scene).size(), 0);
    QCOMPARE(ruler->scene(), &board.scene);
}

// The board without a document has no page id: an undone line is still off
// the board, and only its undo step holds it. A new step drops that step and
// frees the line with it.
void ToolContractTest::undoneLineGoesWithItsUndoStep()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    const auto drawLine = [ruler](double y) {
        ToolBoard::press(ruler, QPointF(100, y));
        ToolBoard::move(ruler, QPointF(300, y));
        ToolBoard::release(ruler, QPointF(300, y));
    };
    drawLine(40);
    QCOMPARE(penPieces(board.scene).size(), 1);
    // QPointer turns null when its object is deleted, which lets the test see the line being
    // freed. The group is read from the piece now, while both surely exist.
    QPointer<PenPathItem> piece = penPieces(board.scene)[0];
    QPointer<PenPathGroupItem> stroke = piece->groupItem;
    QVERIFY(stroke);
    QVERIFY(board.undo());
    QCOMPARE(penPieces(board.scene).size(), 0);

    drawLine(45);
    // Objects given up with deleteLater are destroyed only when this event is delivered, so the
    // null checks would come too early without it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(piece.isNull());
    QVERIFY(stroke.isNull());
    QCOMPARE(penPieces(board.scene).size(), 1);
    // The count is 1 and not 2, because the second line's step took the place of the undone one.
    QCOMPARE(board.undoCount(), 1);
}

void ToolContractTest::finishedArcIsOneUndoablePenStroke()
{
    ToolBoard board;
    UIManager::GetInstance()->penStyle = penStyle(4);
    auto *compass = board.place<CustomItem_YuanGui>(4);
    const QPointF needle = compass->mapToScene(36, 524);
    emit compass->penLeg()->sendRotatePressMessage();
    QPointF previous = needle + QPointF(compass->radius(), 0);
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const double a = qDegreesToRadians(double(degrees));
        // With y growing downwards, rising angles run clockwise: 0° is right of the needle and 90°
        // straight below it.
        const QPointF current = needle + compass->radius() * QPointF(std::cos(a), std::sin(a));
        emit compass->penLeg()->sendRotateMoveMessage(current, previous);
        previous = current;
    }
    emit compass->penLeg()->sendRotateReleaseMessage();
    QCOMPARE(board.undoCount(), 1);
    const QList<PenPathItem *> pieces = penPieces(board.scene);
    QCOMPARE(pieces.size(), 1);
    // A quarter circle below and right of the needle.
    const QRectF drawn = pieces[0]->sceneBoundingRect();
    QVERIFY(drawn.left() > needle.x() - 5 && drawn.top() > needle.y() - 5);
    // A quarter circle fills a square whose side is the radius, about 207 here; the 10 px
    // allowance still rules out an arc that stops well short of 90°.
    QVERIFY(drawn.width() > compass->radius() - 10 && drawn.height() > compass->radius() - 10);
    QVERIFY(board.undo());
    QCOMPARE(penPieces(board.scene).size(), 0);
}

void ToolContractTest::pressWithoutMoveAddsNothing()
{
    ToolBoard board;
    auto *square = board.place<CustomItem_ZhiJiao>(1);
    const int bottom = square->rect().bottom();
    // A drag from 20 px above the bottom would draw a line along that edge, so this press does
    // begin a stroke; without a move it must leave neither a piece nor an undo step.
    ToolBoard::press(square, QPointF(200, bottom - 20));
    ToolBoard::release(square, QPointF(200, bottom - 20));
    auto *compass = board.place<CustomItem_YuanGui>(4);
    emit compass->penLeg()->sendRotatePressMessage();
    emit compass->penLeg()->sendRotateReleaseMessage();
    QCOMPARE(penPieces(board.scene).size(), 0);
    QCOMPARE(board.undoCount(), 0);
}

void ToolContractTest::closing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("touch");
    // The names stand in the order of the tool indexes, since the loop uses one counter for both.
    const char *names[] = {"ruler", "30-60-90", "45-45-90", "protractor", "compass"};
    for (int index = 0; index < 5; ++index) {
        QTest::addRow("%s by mouse", names[index]) << index << false;
        QTest::addRow("%s by touch", names[index]) << index << true;
    }
}

// The close press removes the tool from inside its own handler: the tool is
// deleted only once control is back in the event loop.
void ToolContractTest::closing()
{
    QFETCH(int, index);
    QFETCH(bool, touch);
    ToolBoard board;
    BaseGraphicsItem *tool = board.placeTool(index);
    QPointer<BaseGraphicsItem> watch(tool);
    // The close point is mapped before the press, while the tool is still in the scene.
    const QPointF at = tool->mapToScene(closePoint(tool));
    if (touch) {
        board.touchPress(0, at);
        board.touchRelease(0, at);
    } else {
        board.mousePress(at);
        board.mouseRelease(at);
    }
    QCOMPARE(board.toolItems().size(), 0);
    // The tool has left the scene and the page by now but is not yet deleted; the pointer is only
    // compared, never followed.
    QVERIFY(!board.scene.currentPage()->drawItems.values().contains(tool));
    QCOMPARE(board.undoCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    // A closed tool cannot be brought back: closing recorded nothing, so there is nothing to undo.
    QVERIFY(!board.undo());
}

void ToolContractTest::secondFingerChangesNothing()
{
    ToolBoard board;
    auto *ruler = board.place<CustomItem_ZhiChi>(0);
    const QPointF start = ruler->pos();
    const QPointF body = ruler->mapToScene(300, 120);
    QWidget *viewport = board.view.viewport();
    auto at = [&board](QPointF scenePos) { return board.view.mapFromScene(scenePos); };
    // With automatic commit off, nothing is sent until commit() is called, so one event can carry
    // both fingers.
    QTest::QTouchEventSequence fingers = QTest::touchEvent(viewport, board.touchDevice, false);
    fingers.press(1, at(body), viewport).commit();
    fingers.stationary(1).press(2, at(body + QPointF(40, 0)), viewport).commit();
    // The first finger is listed as stationary because a touch event describes all the points that
    // are down. The second finger travels (200, 200) here, and the ruler must not follow.
    fingers.stationary(1).move(2, at(body + QPointF(240, 200)), viewport).commit();
    QCOMPARE(ruler->pos(), start);
    fingers.move(1, at(body + QPointF(30, 10)), viewport).stationary(2).commit();
    // The ruler follows the first finger by exactly its own offset, so the second finger's travel
    // has not shifted the point the drag is measured from.
    QCOMPARE(ruler->pos(), start + QPointF(30, 10));
    fingers.release(1, at(body + QPointF(30, 10)), viewport)
        .release(2, at(body + QPointF(240, 200)), viewport)
        .commit();
}

TAVLO_TEST_CLASS(ToolContractTest);
#include "tst_contract.moc"
