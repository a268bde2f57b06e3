// The protractor: its disc, the arms and their angle, resizing about the
// centre, turning, and what its shape leaves to the items below.
#include "ToolBoard.h"

#include "tools/CustomItem_LiangJiaoQi.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QPointF ResizeIcon(300, 180);
const QPointF RotateIcon(385 + 25, 230 + 25);
const QPointF Centre(300, 300);
constexpr double ArmLength = 290;

// Item y grows downwards, so angles above the base line are negative: -90 gives (300, 10),
// straight up, and -180 gives (10, 300), the left end of the base line. The length is that of the
// first size; after a resize these points no longer match the arms.
QPointF armEnd(double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return Centre + ArmLength * QPointF(std::cos(a), std::sin(a));
}

// Drags an arm end from one angle to another in item coordinates.
void dragArm(CustomItem_LiangJiaoQi *protractor, double from, double to)
{
    ToolBoard::press(protractor, armEnd(from));
    ToolBoard::move(protractor, armEnd(to));
    ToolBoard::release(protractor, armEnd(to));
}
} // namespace

class ProtractorTest : public QObject
{
    Q_OBJECT
private slots:
    void newProtractor();
    void armsAtBothEndsRead180();
    // Qt Test runs a slot ending in _data first, then the slot of the same name without the
    // ending, once for each row added.
    void armBelowTheBaseLineSnaps_data();
    void armBelowTheBaseLineSnaps();
    void resizingKeepsTheCentre();
    void turningReadsTheRotationUnreduced();
    void pressBelowTheBaseLineMisses();
};

void ProtractorTest::newProtractor()
{
    ToolBoard board;
    // The number picks the tool: 3 is the protractor, while the tests of the other tools use 0 for
    // the ruler and 1 and 2 for the set squares.
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    QCOMPARE(protractor->frame(), QRectF(0, 0, 600, 300));
    QCOMPARE(protractor->discSquare().width() / 2, 225.0);
    QCOMPARE(protractor->centre(), Centre);
    QCOMPARE(protractor->arm1Angle(), -30);
    QCOMPARE(protractor->arm2Angle(), 0);
    QCOMPARE(protractor->readoutText(), QString());
    // At -30° the arm ends at (300 + 290 cos 30°, 300 - 290 sin 30°), about (551, 155), so this
    // press takes the first arm. The readout then shows the angle between the arms, from -30 to 0.
    ToolBoard::press(protractor, QPointF(551, 155));
    QCOMPARE(protractor->hitArea(), int(CustomItem_LiangJiaoQi::HitArm1));
    QCOMPARE(protractor->readoutText(), QStringLiteral("∠30°"));
}

void ProtractorTest::armsAtBothEndsRead180()
{
    ToolBoard board;
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    dragArm(protractor, -30, -180);
    QCOMPARE(protractor->arm1Angle(), -180);
    QCOMPARE(protractor->readoutText(), QStringLiteral("∠180°"));
    board.grab();
    // Picks the arm up where the first drag left it, at (10, 300); the second arm still lies at 0.
    dragArm(protractor, -180, -90);
    QCOMPARE(protractor->readoutText(), QStringLiteral("∠90°"));
}

void ProtractorTest::armBelowTheBaseLineSnaps_data()
{
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("angle");
    // Below the base line an arm goes to the nearer end: 20 and 80 to the right one, 120 and 170
    // to the left one.
    QTest::newRow("just below the right half") << 20.0 << 0;
    QTest::newRow("far below the right half") << 80.0 << 0;
    QTest::newRow("below the left half") << 120.0 << -180;
    QTest::newRow("just below the left half") << 170.0 << -180;
    QTest::newRow("above") << -60.0 << -60;
}

void ProtractorTest::armBelowTheBaseLineSnaps()
{
    QFETCH(double, to);
    QFETCH(int, angle);
    ToolBoard board;
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    dragArm(protractor, 0, to);
    QCOMPARE(protractor->arm2Angle(), angle);
    QVERIFY(QLineF(protractor->arm2End(), armEnd(angle)).length() < 1e-6);
}

void ProtractorTest::resizingKeepsTheCentre()
{
    ToolBoard board;
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    QSignalSpy refresh(protractor, &CustomItem_LiangJiaoQi::refresh);
    const QPointF centreInScene = protractor->mapToScene(Centre);
    ToolBoard::press(protractor, ResizeIcon);
    ToolBoard::move(protractor, ResizeIcon - QPointF(0, 100));
    // The height grows by the 100 px of travel and the width is twice the height. The frame's
    // origin moves to (-100, -100) so that the middle of its bottom side stays at (300, 300). The
    // disc keeps three quarters of the width, and the arms end 10 px short of half of it: 400 - 10
    // = 390.
    QCOMPARE(protractor->frame(), QRectF(-100, -100, 800, 400));
    QCOMPARE(protractor->discSquare().width(), 600.0);
    QCOMPARE(protractor->mapToScene(protractor->centre()), centreInScene);
    QCOMPARE(QLineF(protractor->centre(), protractor->arm1End()).length(), 390.0);
    QCOMPARE(refresh.size(), 1);
    // Back below the first size: the last accepted size stays.
    ToolBoard::move(protractor, ResizeIcon + QPointF(0, 1));
    // Travel counts from the press, not from the previous move: 1 px below the press would mean a
    // height of 299, under the first size of 300.
    QCOMPARE(protractor->frame().height(), 400.0);
    ToolBoard::move(protractor, ResizeIcon);
    QCOMPARE(protractor->frame(), QRectF(0, 0, 600, 300));
    ToolBoard::release(protractor, ResizeIcon);
    QCOMPARE(protractor->transformOriginPoint(), Centre);
    QCOMPARE(protractor->readoutText(), QStringLiteral("0°"));
}

void ProtractorTest::turningReadsTheRotationUnreduced()
{
    ToolBoard board;
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    const QPointF centre = protractor->mapToScene(Centre);
    for (int turn = 0; turn < 4; ++turn) {
        // The icon turns with the item, so its place in the scene is looked up again for each
        // gesture. One gesture of 400° would end where one of 40° does, hence four of 100°.
        const QPointF from = protractor->mapToScene(RotateIcon);
        const QPointF to = ToolBoard::turned(centre, from, 100);
        ToolBoard::pressAt(protractor, from);
        ToolBoard::moveTo(protractor, to);
        ToolBoard::releaseAt(protractor, to);
    }
    QCOMPARE(protractor->committedRotation(), 400);
    QCOMPARE(protractor->readoutText(), QStringLiteral("400°"));
    QCOMPARE(protractor->mapToScene(Centre), centre);
}

void ProtractorTest::pressBelowTheBaseLineMisses()
{
    ToolBoard board;
    auto *protractor = board.place<CustomItem_LiangJiaoQi>(3);
    const QPointF origin = protractor->pos();
    const QPointF below = protractor->mapToScene(Centre + QPointF(-100, 5));
    // Makes sure that the bounding rectangle holds the point, so that the miss below comes from
    // the shape and not from a press beside the item.
    QVERIFY(protractor->sceneBoundingRect().contains(below));
    board.mousePress(below);
    board.mouseMove(below + QPointF(60, 60));
    board.mouseRelease(below + QPointF(60, 60));
    QCOMPARE(protractor->pos(), origin);
    // Just above it, the same drag moves it.
    const QPointF above = protractor->mapToScene(Centre + QPointF(-100, -5));
    board.mousePress(above);
    board.mouseMove(above + QPointF(60, 60));
    board.mouseRelease(above + QPointF(60, 60));
    QCOMPARE(protractor->pos(), origin + QPointF(60, 60));
}

TAVLO_TEST_CLASS(ProtractorTest);
#include "tst_protractor.moc"
