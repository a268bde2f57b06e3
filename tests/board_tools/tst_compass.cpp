// The compass: its opening and radius, turning about the needle with the
// arc it sends, moving by the head and the needle leg that swallows presses.
#include "ToolBoard.h"

#include "tools/CustomItem_YuanGui.h"
#include "tools/YuanGui_hinge.h"
#include "tools/YuanGui_leftFoot.h"
#include "tools/YuanGui_rightFoot.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

bool near(double a, double b, double tolerance = 0.01)
{
    return std::abs(a - b) <= tolerance;
}

// Turns the pen point about the needle by degrees in steps of at most 10°,
// starting where the pen point stands.
void turnPenPoint(CustomItem_YuanGui *compass, double degrees)
{
    // The needle point in item coordinates; the compass turns about it, so its scene position must
    // be the same before and after any turn.
    const QPointF needle = compass->mapToScene(36, 524);
    QPointF previous = compass->mapToScene(QPointF(36 + compass->radius(), 524));
    // Rounding up keeps each step at 10° or less: 90 gives 9 steps, -20 gives 2 steps of -10. For
    // 0 the loop never runs, so nothing is divided by zero.
    const int steps = int(std::ceil(std::abs(degrees) / 10));
    for (int i = 0; i < steps; ++i) {
        const QPointF current = ToolBoard::turned(needle, previous, degrees / steps);
        emit compass->penLeg()->sendRotateMoveMessage(current, previous);
        previous = current;
    }
}

} // namespace

// Drives the compass in two ways. Opening and turning are tested mostly by emitting the pen leg's
// signals, which gives exact positions; the grip, the head and the needle leg are also tried with
// the mouse through the view, where hit testing decides which part gets the press.
class CompassTest : public QObject
{
    Q_OBJECT
private slots:
    void newCompass();
    void openingByTheGrip_data();
    void openingByTheGrip();
    void gripDragThroughTheView();
    void quarterTurn();
    void backAndForthLeavesTheNetArc();
    void headMovesByThePointerOffset();
    void needleLegSwallowsPresses();
};

void CompassTest::newCompass()
{
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    QCOMPARE(compass->opening(), 30.0f);
    // With legs of 400 and an opening of 30°, half the opening is 15°. The hinge lies at x = 36 +
    // 400 sin 15° = 139.53 and y = 524 - 400 cos 15° = 137.63, and the radius is 2 * 400 sin 15° =
    // 207.06.
    QVERIFY(near(compass->getMoveCenter().x(), 139.53));
    QVERIFY(near(compass->getMoveCenter().y(), 137.63));
    QVERIFY(near(compass->radius(), 207.06));
    QCOMPARE(compass->hingeRect().center(), compass->getMoveCenter());
    // The needle stands at (36, 525) and the pen's drawing point on the
    // needle's horizontal, a radius away.
    const QPointF needleTip = compass->needleLeg()->mapToParent(25, 400);
    QVERIFY(near(needleTip.x(), 36, 0.5) && near(needleTip.y(), 525, 1));
    const QPointF penTip = compass->penLeg()->mapToParent(0, 400);
    QVERIFY(near(penTip.x(), 36 + 207.06, 0.05) && near(penTip.y(), 524, 0.05));
    // An empty shape keeps the compass itself out of hit testing, so presses can only land on its
    // legs and head.
    QVERIFY(compass->shape().isEmpty());
}

void CompassTest::openingByTheGrip_data()
{
    QTest::addColumn<double>("travel");
    QTest::addColumn<float>("opening");
    QTest::addColumn<double>("radius");
    // Every 4 px of travel opens the compass by 1° from its initial 30°, so 120 px adds 30°. The
    // radius is 800 times the sine of half the opening: 400 at 60°.
    QTest::newRow("4 px") << 4.0 << 31.0f << 2 * 400 * std::sin(qDegreesToRadians(15.5));
    QTest::newRow("to 60") << 120.0 << 60.0f << 400.0;
    QTest::newRow("to 170") << 560.0 << 170.0f << 796.96;
    // 2000 px would add 500° and -400 px would take off 100°; the opening stops at 170° and at 0°
    // instead.
    QTest::newRow("past 170") << 2000.0 << 170.0f << 796.96;
    QTest::newRow("closed") << -400.0 << 0.0f << 0.0;
}

void CompassTest::openingByTheGrip()
{
    QFETCH(double, travel);
    QFETCH(float, opening);
    QFETCH(double, radius);
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    const QPointF needle = compass->mapToScene(36, 524);
    emit compass->penLeg()->sendDragMoveMessage(QPointF(travel, 0), QPointF(0, 0));
    QVERIFY2(near(compass->opening(), opening, 1e-4), qPrintable(QString::number(compass->opening())));
    QVERIFY(near(compass->radius(), radius));
    // The needle stays, the pen point slides along the needle's horizontal.
    QCOMPARE(compass->mapToScene(36, 524), needle);
    const QPointF penTip = compass->penLeg()->mapToScene(0, 400);
    QVERIFY(near(penTip.y(), needle.y(), 0.05));
    QVERIFY(near(penTip.x(), needle.x() + radius, 0.05));
}

void CompassTest::gripDragThroughTheView()
{
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    const QPointF grip = compass->penLeg()->mapToScene(compass->penLeg()->gripArea().boundingRect().center());
    board.mousePress(grip);
    board.mouseMove(grip + QPointF(20, 0));
    board.mouseRelease(grip + QPointF(20, 0));
    // 20 px should open the compass to 35°. The 2° allowed on either side leave room for the mouse
    // positions being rounded to whole pixels.
    QVERIFY2(compass->opening() > 33 && compass->opening() < 37, qPrintable(QString::number(compass->opening())));
}

void CompassTest::quarterTurn()
{
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    QSignalSpy preview(compass, &CustomItem_YuanGui::sendarc51);
    QSignalSpy finished(compass, &CustomItem_YuanGui::sendarc52);
    const QPointF needle = compass->mapToScene(36, 524);

    emit compass->penLeg()->sendRotatePressMessage();
    turnPenPoint(compass, 90);
    // One preview for each of the nine 10° steps. The arguments checked below are the centre, the
    // radius, the start angle and the sweep.
    QCOMPARE(preview.size(), 9);
    QCOMPARE(preview.last()[0].toPointF(), needle);
    QVERIFY(near(preview.last()[1].toDouble(), 207.06));
    QCOMPARE(preview.last()[2].toDouble(), 0.0);
    QVERIFY(near(preview.last()[3].toDouble(), 90, 1e-6));
    QVERIFY(near(compass->rotation(), 90, 1e-6));
    emit compass->penLeg()->sendRotateReleaseMessage();
    QCOMPARE(finished.size(), 1);
    QVERIFY(near(compass->committedTurn(), 90, 1e-6));

    emit compass->penLeg()->sendRotatePressMessage();
    turnPenPoint(compass, 30);
    // The second arc starts where the first ended. The start angle is the committed turn with its
    // sign reversed, so a turn of 90 gives -90, while the sweep counts from zero again and stays
    // positive for a clockwise turn.
    QVERIFY(near(preview.last()[2].toDouble(), -90, 1e-6));
    QVERIFY(near(preview.last()[3].toDouble(), 30, 1e-6));
    emit compass->penLeg()->sendRotateReleaseMessage();
    QCOMPARE(finished.last()[2].toDouble(), -90.0);
    QCOMPARE(compass->mapToScene(36, 524), needle);
}

void CompassTest::backAndForthLeavesTheNetArc()
{
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    QSignalSpy preview(compass, &CustomItem_YuanGui::sendarc51);
    emit compass->penLeg()->sendRotatePressMessage();
    turnPenPoint(compass, 60);
    turnPenPoint(compass, -20);
    // 60 forward and 20 back leave 40: the sweep is the signed sum of the steps, not the distance
    // travelled.
    QVERIFY(near(preview.last()[3].toDouble(), 40, 1e-6));
    turnPenPoint(compass, 400);
    // 40 and 400 add up to 440, so the sweep is not wrapped at a full turn.
    QVERIFY(near(preview.last()[3].toDouble(), 440, 1e-6));
    // A pointer on the needle point changes nothing.
    const QPointF needle = compass->mapToScene(36, 524);
    // From the needle point to itself there is no direction to take an angle from, so the step
    // must leave the sweep alone.
    emit compass->penLeg()->sendRotateMoveMessage(needle, needle + QPointF(10, 0));
    QVERIFY(near(compass->sweep(), 440, 1e-6));
    emit compass->penLeg()->sendRotateReleaseMessage();
    QVERIFY(near(compass->committedTurn(), 440, 1e-6));
}

void CompassTest::headMovesByThePointerOffset()
{
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    const QPointF origin = compass->pos();
    const QPointF handle = compass->head()->mapToScene(compass->head()->headRect().center());
    board.mousePress(handle);
    board.mouseMove(handle + QPointF(30, 10));
    board.mouseMove(handle + QPointF(50, 30));
    board.mouseRelease(handle + QPointF(50, 30));
    // The result is the last pointer offset, (50, 30). Adding up the offsets of both moves would
    // give (80, 40).
    QCOMPARE(compass->pos(), origin + QPointF(50, 30));

    // Outside the handle's circle the head does nothing.
    const QPointF corner = compass->head()->mapToScene(compass->head()->headRect().topLeft() + QPointF(3, 3));
    // This point is 3 px inside the corner of the head's rectangle, so a hit test against the
    // rectangle alone would wrongly move the compass.
    board.mousePress(corner);
    board.mouseMove(corner + QPointF(40, 40));
    board.mouseRelease(corner + QPointF(40, 40));
    QCOMPARE(compass->pos(), origin + QPointF(50, 30));
}

void CompassTest::needleLegSwallowsPresses()
{
    ToolBoard board;
    auto *compass = board.place<CustomItem_YuanGui>(4);
    const QPointF origin = compass->pos();
    const QPointF leg = compass->needleLeg()->mapToScene(12, 200);
    QCOMPARE(board.scene.itemAt(leg, QTransform()), compass->needleLeg());
    board.mousePress(leg);
    // Being the mouse grabber shows that the leg accepted the press, so the moves that follow go
    // to it and not to an item underneath.
    QCOMPARE(board.scene.mouseGrabberItem(), compass->needleLeg());
    board.mouseMove(leg + QPointF(80, 0));
    board.mouseRelease(leg + QPointF(80, 0));
    QCOMPARE(compass->pos(), origin);
    QCOMPARE(compass->opening(), 30.0f);
}

TAVLO_TEST_CLASS(CompassTest);
#include "tst_compass.moc"
