/*
 * Drives the spotlight with simulated pointer input and checks its hole, drag mode, cursor, tool
 * bar and pixels. Hovering already sets the cursor and the drag mode, a press hides the bar, moves
 * reshape or shift the hole, and a release places the bar anew. Each test starts from a new
 * fixture, so coordinates refer to the first hole, 470 x 320 px at (725, 380), until a drag
 * changes it. The screen ratio is shared by all tests, and the one that changes it must restore
 * it.
 */
#include "OverlayFixtures.h"
#include "OverlayTestKit.h"

#include "canvas/SizeControl.h"
#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/overlays/Light.h"

#include "TestRegistry.h"

#include <QFrame>
#include <QPushButton>
#include <QtTest>

using namespace OverlayTestKit;

namespace {

// The first hole on the 1920 x 1080 screen and its handle points.
const QRect FirstHole(QPoint(725, 380), QPoint(1194, 699));
// The true middles are 959.5 and 539.5, from (725 + 1194) / 2 and (380 + 699) / 2; both are
// rounded up.
const int MidX = 960;
const int MidY = 540;

// Restores the design size when a test changed the screen ratio.
struct DesignSizeAfterwards
{
    // A destructor also runs when a failed check returns early from the test, so the shared
    // SizeControl does not keep the smaller size for the tests after it.
    ~DesignSizeAfterwards() { SizeControl::getInstance()->InitSize(QSize(1920, 1080)); }
};

} // namespace

// The hole of the spotlight: where it starts, what a press grabs, how drags
// move and reshape it, and where the tool bar goes afterwards.
class SpotlightHoleTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheHoleInTheMiddleOnAnOpaqueVeil();
    void pointerTellsWhatAPressGrabs_data();
    void pointerTellsWhatAPressGrabs();
    void bottomHandleReachIsNotScaled();
    void narrowHolePressOnTheCornerGrabsTheTopEdge();
    void edgeAndCornerDragsEndUpright_data();
    void edgeAndCornerDragsEndUpright();
    void movedHoleStopsAtTheScreenEdges_data();
    void movedHoleStopsAtTheScreenEdges();
    void dragBegunBesideTheHoleTakesItFromTheNextMove();
    void toolBarGoesAboveAHoleNearTheBottom_data();
    void toolBarGoesAboveAHoleNearTheBottom();
    void pressHidesBarAndPanelReleaseBringsThemBack();
    void ellipseHoleCoversTheCornersOfItsRectangle();
};

void SpotlightHoleTest::startsWithTheHoleInTheMiddleOnAnOpaqueVeil()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    QCOMPARE(spot.light->geometry(), QRect(0, 0, 1920, 1080));
    QCOMPARE(spot.light->hole(), FirstHole);
    // The bar is centred under the hole with a gap of 20 px: 725 + (470 - 350) / 2 = 785 and 699 +
    // 20 = 719.
    QCOMPARE(spot.bar()->geometry(), QRect(785, 719, 350, 82));
    QVERIFY(spot.bar()->isVisible());
    QVERIFY(!spot.panel()->isVisible());
    QVERIFY(spot.button("btnRect")->isChecked());

    const QImage shot = spot.grab();
    keepForReview(shot, QStringLiteral("spotlight-start"));
    // The inset of 12 px keeps the frame and the handles out of the comparison with the board.
    QVERIFY(areaShows(shot, FirstHole.adjusted(12, 12, -12, -12), spot.host.board()));
    // The black strips stay 10 px clear of the hole at the top and at both sides, again because of
    // the frame and handles. The bottom strip starts at 810, below the bar, whose last row is 800.
    QVERIFY(areaIs(shot, QRect(0, 0, 1920, 370), Qt::black, 0));
    QVERIFY(areaIs(shot, QRect(0, 0, 715, 1080), Qt::black, 0));
    QVERIFY(areaIs(shot, QRect(1205, 0, 715, 1080), Qt::black, 0));
    QVERIFY(areaIs(shot, QRect(0, 810, 1920, 270), Qt::black, 0));
    // The blue frame on the hole's edge, a white handle on its top-left corner.
    QVERIFY(near(shot.pixelColor(800, 380), QColor("#1486FA"), 40));
    QVERIFY(near(shot.pixelColor(725, 380), Qt::white, 40));
}

void SpotlightHoleTest::pointerTellsWhatAPressGrabs_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cursor");

    QTest::newRow("top midpoint") << QPoint(MidX, 380) << 1 << int(Qt::SizeVerCursor);
    // The reach of a handle is 8 px, both ends included; one pixel further in, the press takes the
    // whole hole.
    QTest::newRow("8 px under the top midpoint") << QPoint(MidX, 388) << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("9 px under the top midpoint") << QPoint(MidX, 389) << 9 << int(Qt::SizeAllCursor);
    QTest::newRow("top-left corner") << QPoint(725, 380) << 2 << int(Qt::SizeFDiagCursor);
    QTest::newRow("beside the top-left corner") << QPoint(720, 375) << 2 << int(Qt::SizeFDiagCursor);
    // The reach is a circle, not a square. At 5 px off on both axes the distance is about 7.1 and
    // the corner is caught; at 6 px it is about 8.5 and nothing is.
    QTest::newRow("just beyond the top-left reach") << QPoint(719, 374) << 10 << int(Qt::ArrowCursor);
    QTest::newRow("top-right corner") << QPoint(1194, 380) << 3 << int(Qt::SizeBDiagCursor);
    QTest::newRow("left midpoint") << QPoint(725, MidY) << 4 << int(Qt::SizeHorCursor);
    QTest::newRow("right midpoint") << QPoint(1194, MidY) << 5 << int(Qt::SizeHorCursor);
    QTest::newRow("bottom midpoint") << QPoint(MidX, 699) << 6 << int(Qt::SizeVerCursor);
    QTest::newRow("8 px under the bottom midpoint") << QPoint(MidX, 707) << 6 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-left corner") << QPoint(725, 699) << 7 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right corner") << QPoint(1194, 699) << 8 << int(Qt::SizeFDiagCursor);
    QTest::newRow("inside") << QPoint(900, 500) << 9 << int(Qt::SizeAllCursor);
    // The edge itself belongs to the hole. Away from the handles it moves the hole instead of
    // resizing it.
    QTest::newRow("on an edge between handles") << QPoint(800, 699) << 9 << int(Qt::SizeAllCursor);
    // One column outside the hole and 70 px from the nearest handle, a press grabs nothing.
    QTest::newRow("just left of the hole") << QPoint(724, 450) << 10 << int(Qt::ArrowCursor);
    QTest::newRow("far away") << QPoint(100, 100) << 10 << int(Qt::ArrowCursor);
}

void SpotlightHoleTest::pointerTellsWhatAPressGrabs()
{
    QFETCH(QPoint, point);
    QFETCH(int, mode);
    QFETCH(int, cursor);
    SpotlightFixture spot;
    QVERIFY(spot.shown());

    // The move comes before the press because the cursor is checked while no button is down.
    moveTo(spot.window(), point);
    QCOMPARE(int(spot.light->cursor().shape()), cursor);
    press(spot.window(), point);
    QCOMPARE(spot.light->currentDragMode(), mode);
    // The bar stays visible in just the rows where the press grabs nothing, mode 10.
    QCOMPARE(spot.bar()->isVisible(), mode == Light::NoDrag);
    release(spot.window(), point);
    QCOMPARE(spot.light->currentDragMode(), int(Light::NoDrag));
    QCOMPARE(spot.light->hole(), FirstHole);
}

// At half the design size the handles are caught within 4 px, the bottom
// midpoint still within 8.
void SpotlightHoleTest::bottomHandleReachIsNotScaled()
{
    // Declared before the fixture, so it is destroyed after it and the design size returns once
    // the spotlight is gone.
    DesignSizeAfterwards restore;
    // The size has to be set before the spotlight is built, as the first hole is derived from it.
    SizeControl::getInstance()->InitSize(QSize(960, 540));
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    const QRect hole = spot.light->hole();
    // This is half the usual hole: 725 / 2 = 362.5 rounds to 363, and 470 x 320 becomes 235 x 160.
    QCOMPARE(hole, QRect(363, 190, 235, 160));
    const int midX = qRound((hole.left() + hole.right()) / 2.0);

    // The mode follows the hovering pointer, so no press is needed. At 7 px the bottom handle
    // still answers, while the top one lets go between 4 and 5 px.
    moveTo(spot.window(), QPoint(midX, hole.bottom() + 7));
    QCOMPARE(spot.light->currentDragMode(), int(Light::BottomEdge));
    moveTo(spot.window(), QPoint(midX, hole.top() - 5));
    QCOMPARE(spot.light->currentDragMode(), int(Light::NoDrag));
    moveTo(spot.window(), QPoint(midX, hole.top() - 4));
    QCOMPARE(spot.light->currentDragMode(), int(Light::TopEdge));
}

void SpotlightHoleTest::narrowHolePressOnTheCornerGrabsTheTopEdge()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    // The right edge is pulled in until the hole is 11 px wide, which puts its top midpoint at x
    // 730.
    drag(spot.window(), QPoint(1194, MidY), QPoint(735, MidY));
    QCOMPARE(spot.light->hole(), QRect(QPoint(725, 380), QPoint(735, 699)));

    press(spot.window(), QPoint(725, 380));
    // The corner at x 725 is 5 px from the top midpoint, so both handles are within reach and the
    // top edge wins.
    QCOMPARE(spot.light->currentDragMode(), int(Light::TopEdge));
    moveTo(spot.window(), QPoint(725, 300));
    release(spot.window(), QPoint(725, 300));
    QCOMPARE(spot.light->hole(), QRect(QPoint(725, 300), QPoint(735, 699)));
}

void SpotlightHoleTest::edgeAndCornerDragsEndUpright_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("hole");

    // When the dragged edge crosses the fixed one they swap roles: left 725 and right 600 become
    // left 600 and right 725. The hole keeps a positive size and no pixel is lost.
    QTest::newRow("right edge past the left one")
        << QPoint(1194, MidY) << QPoint(600, MidY) << QRect(QPoint(600, 380), QPoint(725, 699));
    QTest::newRow("top edge past the bottom one")
        << QPoint(MidX, 380) << QPoint(MidX, 900) << QRect(QPoint(725, 699), QPoint(1194, 900));
    // Both axes cross here, so the old bottom-right corner becomes the new top-left one.
    QTest::newRow("top-left corner past the bottom-right one")
        << QPoint(725, 380) << QPoint(1500, 900) << QRect(QPoint(1194, 699), QPoint(1500, 900));
    QTest::newRow("bottom-right corner inwards")
        << QPoint(1194, 699) << QPoint(1000, 600) << QRect(QPoint(725, 380), QPoint(1000, 600));
    QTest::newRow("left edge outwards") << QPoint(725, MidY) << QPoint(0, MidY)
                                        << QRect(QPoint(0, 380), QPoint(1194, 699));
    QTest::newRow("bottom-left corner up and right")
        << QPoint(725, 699) << QPoint(800, 450) << QRect(QPoint(800, 380), QPoint(1194, 450));
}

void SpotlightHoleTest::edgeAndCornerDragsEndUpright()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, hole);
    SpotlightFixture spot;
    QVERIFY(spot.shown());

    drag(spot.window(), from, to);
    // The hole is read after the release, when it must be upright again whichever way it was
    // pulled.
    QCOMPARE(spot.light->hole(), hole);
    const QImage shot = spot.grab();
    QVERIFY(areaShows(shot, hole.adjusted(12, 12, -12, -12), spot.host.board()));
}

void SpotlightHoleTest::movedHoleStopsAtTheScreenEdges_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("a little") << QPoint(50, 30) << QPoint(775, 410);
    // The hole would start at 725 + 1019 = 1744 but stops where its right side meets the screen
    // edge, at 1920 - 470 = 1450.
    QTest::newRow("past the right edge") << QPoint(1019, 0) << QPoint(1920 - 470, 380);
    QTest::newRow("past the left edge") << QPoint(-900, 0) << QPoint(0, 380);
    // One pixel short of the edge, the hole must stay at 1 and not snap to 0. The next row reaches
    // 0 exactly.
    QTest::newRow("to x 1") << QPoint(-724, 0) << QPoint(1, 380);
    QTest::newRow("to x 0") << QPoint(-725, 0) << QPoint(0, 380);
    QTest::newRow("past the top") << QPoint(0, -500) << QPoint(725, 0);
    // Unclamped, the top would be 380 + 579 = 959; it stops at 760.
    QTest::newRow("past the bottom") << QPoint(0, 579) << QPoint(725, 1080 - 320);
}

void SpotlightHoleTest::movedHoleStopsAtTheScreenEdges()
{
    QFETCH(QPoint, by);
    QFETCH(QPoint, topLeft);
    SpotlightFixture spot;
    QVERIFY(spot.shown());

    // The starting point lies inside the hole and away from its handles, so the drag moves it
    // whole. The pointer itself stays on the screen in each row, for example at x 900 + 1019 =
    // 1919.
    drag(spot.window(), QPoint(900, 500), QPoint(900, 500) + by);
    QCOMPARE(spot.light->hole(), QRect(topLeft, QSize(470, 320)));
    QVERIFY(QRect(0, 0, 1920, 1080).contains(spot.light->hole()));
}

void SpotlightHoleTest::dragBegunBesideTheHoleTakesItFromTheNextMove()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    press(spot.window(), QPoint(300, 300));
    QCOMPARE(spot.light->currentDragMode(), int(Light::NoDrag));
    moveTo(spot.window(), QPoint(800, 500));
    QCOMPARE(spot.light->currentDragMode(), int(Light::WholeHole));
    // The move that enters the hole takes hold of it but does not shift it yet.
    QCOMPARE(spot.light->hole(), FirstHole);
    // Measured from the first press point.
    moveTo(spot.window(), QPoint(810, 510));
    // The press was at (300, 300), so the pointer has travelled (510, 210) and the hole jumps by
    // that much, not by the 10 px of the last move.
    QCOMPARE(spot.light->hole().topLeft(), QPoint(725 + 510, 380 + 210));
    release(spot.window(), QPoint(810, 510));
    QCOMPARE(spot.light->hole().size(), QSize(470, 320));
}

void SpotlightHoleTest::toolBarGoesAboveAHoleNearTheBottom_data()
{
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("barTop");

    // The hole's bottom is 699 + down; the overlay is 1080 high, the band 230.
    QTest::newRow("bottom at 850: below") << 151 << 850 + 20;
    // The limit is 1080 - 230 = 850, and a bottom edge at exactly 850 still has the bar below. One
    // pixel lower, the bar goes 20 px above the hole's top: 532 - 20 - 82 = 430.
    QTest::newRow("bottom at 851: above") << 152 << (380 + 152) - 20 - 82;
    // The drag is clamped, so the hole's top is 760 and not 959, and the bar is placed from the
    // clamped hole.
    QTest::newRow("bottom on the screen edge: above") << 579 << 760 - 20 - 82;
    QTest::newRow("moved up: below") << -300 << 399 + 20;
}

void SpotlightHoleTest::toolBarGoesAboveAHoleNearTheBottom()
{
    QFETCH(int, down);
    QFETCH(int, barTop);
    SpotlightFixture spot;
    QVERIFY(spot.shown());

    drag(spot.window(), QPoint(900, 500), QPoint(900, 500 + down));
    // The drag is vertical, so the bar keeps its x of 785 in each row.
    QCOMPARE(spot.bar()->geometry(), QRect(785, barTop, 350, 82));
    QVERIFY(spot.bar()->isVisible());
    if (down == 579)
        keepForReview(spot.grab(), QStringLiteral("spotlight-bar-above"));
}

void SpotlightHoleTest::pressHidesBarAndPanelReleaseBringsThemBack()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    clickOn(spot.button("btnFill"));
    ItemTool_FillColorPanel *panel = spot.panel();
    QVERIFY(panel->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The panel is centred under the bar and starts 10 px below the bar's last row, which is 81
    // for a height of 82.
    const QPoint underBar = spot.bar()->mapToGlobal(QPoint((350 - panel->width()) / 2, 81 + 10));
    QTRY_COMPARE(panel->pos(), underBar);
    keepForReview(spot.grab(), QStringLiteral("spotlight-panel-board"));

    press(spot.window(), QPoint(900, 500));
    QVERIFY(!spot.bar()->isVisible());
    QVERIFY(!panel->isVisible());
    moveTo(spot.window(), QPoint(700, 300));
    release(spot.window(), QPoint(700, 300));
    QVERIFY(spot.bar()->isVisible());
    QVERIFY(panel->isVisible());
    // The hole moved by (-200, -200), so the bar's left is 785 - 200 = 585 and the hole's bottom
    // is 699 - 200 = 499.
    QCOMPARE(spot.bar()->pos(), QPoint(585, 499 + 20));
    QTRY_COMPARE(panel->pos(), spot.bar()->mapToGlobal(QPoint((350 - panel->width()) / 2, 81 + 10)));

    // A second click on the fill button hides it; a press and release leave it hidden.
    clickOn(spot.button("btnFill"));
    QVERIFY(!panel->isVisible());
    // The release brings back a panel that was open at the press, not one the user had closed.
    drag(spot.window(), QPoint(700, 300), QPoint(710, 300));
    QVERIFY(!panel->isVisible());
}

void SpotlightHoleTest::ellipseHoleCoversTheCornersOfItsRectangle()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    // The patch starts 15 px inside the rectangle's corner, clear of the frame, yet all of it lies
    // outside the ellipse. Its innermost pixel (759, 414) gives about 0.73 + 0.61 = 1.34 in the
    // ellipse equation, where the edge is 1.
    const QRect insideCorner(740, 395, 20, 20);
    const QRect middle(900, 500, 100, 60);

    clickOn(spot.button("btnRound"));
    QCOMPARE(spot.light->shape(), int(Light::EllipseHole));
    QVERIFY(spot.button("btnRound")->isChecked());
    QImage shot = spot.grab();
    keepForReview(shot, QStringLiteral("spotlight-ellipse"));
    QVERIFY(areaIs(shot, insideCorner, Qt::black, 0));
    QVERIFY(areaShows(shot, middle, spot.host.board()));

    clickOn(spot.button("btnRect"));
    QCOMPARE(spot.light->shape(), int(Light::RectangleHole));
    shot = spot.grab();
    // The same patch shows the board again, so the switch to the ellipse and back left the hole's
    // rectangle as it was.
    QVERIFY(areaShows(shot, insideCorner, spot.host.board()));
}

TAVLO_TEST_CLASS(SpotlightHoleTest);
#include "tst_SpotlightHole.moc"
