// The area screenshot: dragging out, moving and resizing the selection, its
// buttons, and what confirm hands over (the screen beneath and the overlay's
// drawings, cropped to the selection, without the dimming or the buttons).
#include "LumboTool.h"
#include "MainWindow.h"
#include "OverlayFixture.h"
#include "PushButton_7.h"
#include "ScreenShot.h"
#include "TestCompositor.h"
#include "mPushButton_1.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A screenshot window of its own, as the overlay opens it.
struct ShotWindow
{
    // The window gets the address of target, which this struct owns. The destructor deletes the
    // window in its body, before members are destroyed, so target outlives the window that points
    // to it.
    ShotWindow()
        : shot(new ScreenShot(&target))
    {
        shot->show();
        // QVERIFY can only return from the function it stands in, here the constructor. A window
        // that is not exposed is recorded as a failure, but the calling test goes on with its own
        // body.
        QVERIFY(QTest::qWaitForWindowExposed(shot));
    }
    // If the window has already been deleted, the QPointer is null and the delete does nothing.
    ~ShotWindow() { delete shot; }

    void drag(QPoint const &from, QPoint const &to) const { OverlayFixture::drag(shot, from, to, 40); }

    QPixmap target;
    QPointer<ScreenShot> shot;
};

// The same colour as the pen's default, #F73859, so it matches a stroke drawn without choosing
// another colour first.
const QColor PenColor(0xF7, 0x38, 0x59);

} // namespace

// The geometry tests open a bare ShotWindow, each a new one without a selection. The cancel and
// confirm tests go through the tool bar's button on a full overlay, because they also check what
// becomes of the overlay, its tool bar and its drawings.
class ScreenShotTest : public QObject
{
    Q_OBJECT

private slots:
    // The four diagonals of one rectangle. Whichever corner the drag starts from, the selection
    // has to come out normalized, so the test expects the same result for each row.
    void aDragInEitherDirectionGivesOneSelection_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("down right") << QPoint(200, 150) << QPoint(700, 450);
        QTest::newRow("up left") << QPoint(700, 450) << QPoint(200, 150);
        QTest::newRow("down left") << QPoint(700, 150) << QPoint(200, 450);
        QTest::newRow("up right") << QPoint(200, 450) << QPoint(700, 150);
    }

    void aDragInEitherDirectionGivesOneSelection()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        ShotWindow window;
        QCOMPARE(window.shot->geometry(), QRect(0, 0, 1920, 1080));
        QVERIFY(window.shot->tipLabel()->isVisible());
        QVERIFY(window.shot->buttonRow()->isHidden());
        window.drag(from, to);
        // A QRect built from two points includes both, so 200 to 700 is 501 pixels wide. The
        // centred row below therefore starts at 200 + 365 / 2 = 382, with the half pixel dropped,
        // and its top is at 465.
        QCOMPARE(window.shot->selection(), QRect(QPoint(200, 150), QPoint(700, 450)));
        QVERIFY(window.shot->tipLabel()->isHidden());
        // The row below the selection, centred: 136 x 82, 15 below its bottom.
        QCOMPARE(window.shot->buttonRow()->geometry(), QRect(200 + (501 - 136) / 2, 450 + 15, 136, 82));
        QVERIFY(window.shot->buttonRow()->isVisible());
    }

    // Dragging one edge beyond its opposite must not leave a rectangle with negative width or
    // height: after the release the edge that stayed put has taken the other role.
    void anEdgeDraggedPastTheOtherSwapsAtRelease()
    {
        ShotWindow window;
        window.drag(QPoint(200, 200), QPoint(600, 500));
        // The bottom edge's handle at (400, 500) up above the top edge.
        window.drag(QPoint(400, 500), QPoint(400, 100));
        // The bottom went from 500 to 100 while the top stayed at 200, so 100 is the new top and
        // 200 the new bottom.
        QCOMPARE(window.shot->selection(), QRect(QPoint(200, 100), QPoint(600, 200)));
        // The left edge's handle past the right one.
        window.drag(QPoint(200, 150), QPoint(900, 150));
        // The press at (200, 150) is halfway down the new selection, 100 to 200, so it finds the
        // handle only if the handles moved with the first drag. The right edge at 600 becomes the
        // left one.
        QCOMPARE(window.shot->selection(), QRect(QPoint(600, 100), QPoint(900, 200)));
    }

    // Once a selection exists, a drag that starts outside it neither begins a new one nor moves
    // the old one or its buttons.
    void aPressOutsideTheSelectionChangesNothing()
    {
        ShotWindow window;
        window.drag(QPoint(200, 200), QPoint(600, 500));
        const QRect row = window.shot->buttonRow()->geometry();
        window.drag(QPoint(1000, 700), QPoint(1300, 900));
        QCOMPARE(window.shot->selection(), QRect(QPoint(200, 200), QPoint(600, 500)));
        QCOMPARE(window.shot->buttonRow()->geometry(), row);
        QVERIFY(window.shot->buttonRow()->isVisible());
    }

    // Moving keeps the size and clamps the position. The presses are near the centre of the
    // selection, clear of the handles, so that they move it instead of resizing it.
    void movingStopsAtTheScreenEdges()
    {
        ShotWindow window;
        window.drag(QPoint(200, 200), QPoint(599, 499));
        const QSize size(400, 300);
        // The drag is 300 left and 250 up, which would put the corner at (-100, -50); both
        // coordinates are held at 0.
        window.drag(QPoint(400, 350), QPoint(100, 100));
        QCOMPARE(window.shot->selection(), QRect(QPoint(0, 0), size));
        // From (0, 0) this would move the corner to (1700, 920), but a 400 x 300 selection fits on
        // the screen only up to (1520, 780).
        window.drag(QPoint(200, 150), QPoint(1900, 1070));
        QCOMPARE(window.shot->selection(), QRect(QPoint(1920 - 400, 1080 - 300), size));
        QCOMPARE(window.shot->selection().bottomRight(), QPoint(1919, 1079));
    }

    // The row needs 15 + 82 pixels under the selection. With the bottom at 983 it ends exactly at
    // 1080, the screen height; at 984 it would be one pixel over, so it goes inside, 97 above the
    // bottom, at 887.
    void nearTheBottomTheButtonsSitInside_data()
    {
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("rowTop");
        QTest::newRow("room below") << 983 << 983 + 15;
        QTest::newRow("one pixel short") << 984 << 984 + 15 - 82 - 30;
        QTest::newRow("at the bottom") << 1079 << 1079 + 15 - 82 - 30;
    }

    void nearTheBottomTheButtonsSitInside()
    {
        QFETCH(int, bottom);
        QFETCH(int, rowTop);
        ShotWindow window;
        window.drag(QPoint(300, 800), QPoint(900, bottom));
        QCOMPARE(window.shot->buttonRow()->geometry(), QRect(300 + (601 - 136) / 2, rowTop, 136, 82));
        // A second check that does not depend on the exact numbers: a row top above the
        // selection's bottom must mean that the whole row lies within the selection, and otherwise
        // that it does not.
        QCOMPARE(window.shot->selection().contains(window.shot->buttonRow()->geometry()), rowTop < bottom);
    }

    // Positions are relative to a selection from (200, 200) to (600, 500). A handle still answers
    // 5 pixels from its centre, as at (595, 504), but no longer at 8, as at (608, 200). The edge
    // itself counts as inside, since QRect includes its border.
    void hoveringAHandleShowsItsCursor_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("shape");
        QTest::newRow("top left") << QPoint(203, 198) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top right") << QPoint(600, 200) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom left") << QPoint(200, 500) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom right") << QPoint(595, 504) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top edge") << QPoint(400, 200) << int(Qt::SizeVerCursor);
        QTest::newRow("right edge") << QPoint(600, 350) << int(Qt::SizeHorCursor);
        QTest::newRow("inside") << QPoint(300, 300) << int(Qt::SizeAllCursor);
        QTest::newRow("on the edge between handles") << QPoint(300, 200) << int(Qt::SizeAllCursor);
        QTest::newRow("outside") << QPoint(800, 800) << int(Qt::ArrowCursor);
        QTest::newRow("just outside a handle") << QPoint(608, 200) << int(Qt::ArrowCursor);
    }

    void hoveringAHandleShowsItsCursor()
    {
        QFETCH(QPoint, at);
        QFETCH(int, shape);
        ShotWindow window;
        window.drag(QPoint(200, 200), QPoint(600, 500));
        // No button is down here, so the move is a plain hover and leaves the selection as it is.
        QTest::mouseMove(window.shot->windowHandle(), at);
        QCOMPARE(int(window.shot->cursor().shape()), shape);
    }

    void cancelLeavesTheOverlayAndItsDrawings()
    {
        OverlayFixture overlay;
        overlay.drawStroke(QPoint(500, 300), QPoint(800, 320));
        const int pieces = overlay.pieces().size();
        QVERIFY(pieces > 0);
        // The spy has to be connected before the screenshot is opened, or a delivery could go
        // unnoticed and the count of 0 would prove nothing.
        QSignalSpy delivered(overlay.window(), &MainWindow::sigScreenShotPixmap);

        OverlayFixture::click(overlay.tool()->screenShotButton());
        QPointer<ScreenShot> shot = overlay.screenShot();
        QVERIFY(shot);
        QVERIFY(QTest::qWaitForWindowExposed(shot));
        OverlayFixture::drag(shot, QPoint(400, 200), QPoint(900, 500), 40);
        OverlayFixture::click(shot->cancelButton());
        // The wait runs the event loop, so a window that is deleted later rather than within the
        // click is still seen to go.
        QTRY_VERIFY(!shot);
        QCOMPARE(delivered.count(), 0);
        QVERIFY(overlay.window()->isVisible());
        QVERIFY(overlay.tool()->isVisible());
        QCOMPARE(overlay.pieces().size(), pieces);
    }

    void confirmDeliversTheSelectedArea_data()
    {
        QTest::addColumn<QRect>("selection");
        // With the bottom at 700 the buttons fit below the selection. In the next row they would
        // end at 1060 + 15 + 82 = 1157, past the screen, so they move inside, into the area that
        // is grabbed.
        QTest::newRow("middle") << QRect(QPoint(300, 400), QPoint(900, 700));
        // The buttons sit inside this one; they are hidden for the grab.
        QTest::newRow("near the bottom") << QRect(QPoint(600, 430), QPoint(1500, 1060));
    }

    void confirmDeliversTheSelectedArea()
    {
        QFETCH(QRect, selection);
        // Started before the pattern and the overlay are shown, so that the root grabs below
        // contain the overlay blended over the pattern.
        TestSupport::TestCompositor compositor;
        QString error;
        QVERIFY2(compositor.start(&error), qPrintable(error));
        PatternWindow beneath;
        beneath.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));

        OverlayFixture overlay;
        overlay.drawStroke(QPoint(500, 500), QPoint(1300, 500));
        // Waits until the stroke has reached the composed screen. The next check, 100 pixels below
        // the stroke, shows that the pattern comes through the overlay undimmed before the
        // screenshot starts.
        QTRY_VERIFY(near(rootGrab().pixelColor(1000, 500), PenColor, 8));
        QVERIFY(near(rootGrab().pixelColor(1000, 600), PatternWindow::colorAt(QPoint(1000, 600))));

        // Both flags start as true, the failing value, so only a delivery that finds the windows
        // hidden can clear them.
        bool overlayShownAtDelivery = true;
        bool toolShownAtDelivery = true;
        QPixmap delivered;
        // Visibility is read inside the handler because it matters at the moment of delivery; a
        // check after the click could not tell when the windows were hidden.
        QObject::connect(overlay.window(), &MainWindow::sigScreenShotPixmap, overlay.window(), [&](QPixmap pix) {
            overlayShownAtDelivery = overlay.window()->isVisible();
            toolShownAtDelivery = overlay.tool()->isVisible();
            delivered = pix;
        });

        OverlayFixture::click(overlay.tool()->screenShotButton());
        QPointer<ScreenShot> shot = overlay.screenShot();
        QVERIFY(shot);
        QVERIFY(QTest::qWaitForWindowExposed(shot));
        OverlayFixture::drag(shot, selection.topLeft(), selection.bottomRight(), 40);
        QCOMPARE(shot->selection(), selection);
        QVERIFY(shot->buttonRow()->isVisible());
        const QRect row = shot->buttonRow()->geometry();
        // What the teacher sees before confirming: dimmed around, clear inside.
        QTRY_VERIFY(rootGrab().pixelColor(row.center()) == QColor(Qt::white));
        const QImage before = rootGrab();
        OverlayFixture::save(before, QStringLiteral("overlay_screenshot_selecting_") + QTest::currentDataTag());
        // (100, 100) lies outside both selections and must differ from the pattern by more than
        // the tolerance of 20, which shows the dimming.
        QVERIFY(!near(before.pixelColor(100, 100), PatternWindow::colorAt(QPoint(100, 100)), 20));
        QVERIFY(near(before.pixelColor(selection.topLeft() + QPoint(50, 50)),
                     PatternWindow::colorAt(selection.topLeft() + QPoint(50, 50))));

        OverlayFixture::click(shot->confirmButton());
        QTRY_VERIFY(!delivered.isNull());
        QVERIFY(!overlayShownAtDelivery);
        QVERIFY(!toolShownAtDelivery);
        QTRY_VERIFY(!shot);
        // Unlike cancel, confirm leaves the overlay hidden after the screenshot window is gone.
        QVERIFY(overlay.window()->isHidden());

        const QImage image = delivered.toImage().convertToFormat(QImage::Format_ARGB32);
        OverlayFixture::save(image, QStringLiteral("overlay_screenshot_result_") + QTest::currentDataTag());
        QCOMPARE(image.size(), selection.size());
        // The pattern beneath, undimmed, at every pixel away from the stroke
        // and the selection's outline; the stroke where it was drawn.
        int mismatches = 0;
        // The two outermost pixels on each side are left out, as the selection's outline may
        // colour them.
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) {
                const QPoint screen = selection.topLeft() + QPoint(x, y);
                // Skips a band around the stroke: 6 pixels above and below its centre line, and 10
                // beyond its ends at 500 and 1300, enough for round caps and soft edges.
                if (qAbs(screen.y() - 500) <= 6 && screen.x() >= 490 && screen.x() <= 1310)
                    continue;
                // Adds 1 for a wrong pixel, so that one comparison after the loops reports how
                // many there are.
                mismatches += !near(image.pixelColor(x, y), PatternWindow::colorAt(screen));
            }
        }
        QCOMPARE(mismatches, 0);
        // Two points on the stroke, 20 pixels or more inside both the stroke's ends and the
        // selection's sides: x 520 and 880 for the first row, 620 and 1280 for the second.
        for (int x : {qMax(520, selection.left() + 20), qMin(1280, selection.right() - 20)})
            QVERIFY(near(image.pixelColor(QPoint(x, 500) - selection.topLeft()), PenColor, 8));
    }
};

TAVLO_TEST_CLASS(ScreenShotTest);

#include "tst_screenshot.moc"
