/*
 * Drives the curtain with simulated pointer input on a 1920 x 1080 board and checks its geometry,
 * drag mode, tool bar and pixels. Each test builds its own fixture and shows it before any input,
 * so no curtain state passes from one test to the next. Many tests first pull a corner in, because
 * a full-screen curtain has no room to move and leaves no board to see. Expected rectangles are in
 * board coordinates, while those of the bar are relative to the curtain.
 */
#include "OverlayFixtures.h"
#include "OverlayTestKit.h"

#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/overlays/Myveil.h"

#include "TestRegistry.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace OverlayTestKit;

namespace {

// Handle centres of the full-screen curtain: 24 px squares 6 px in.
const QPoint TopLeftHandle(17, 17);
// The right handle covers x 1890 to 1913, that is 1920 - 6 - 24 and 24 px on, so its integer
// centre is 1901. In the same way the bottom one starts at y 1050 and has its centre at 1061.
const QPoint TopRightHandle(1901, 17);
const QPoint BottomLeftHandle(17, 1061);
const QPoint BottomRightHandle(1901, 1061);
const QColor HandleBlue(9, 61, 115);
const QColor BarBlue(9, 61, 115);
const QColor SelectedBlue(6, 41, 78);
const QColor Red(247, 56, 89);

// A point inside the left of a corner handle's circle, beside its arrow.
QPoint handleRim(QPoint const &centre)
{
    return centre + QPoint(-8, 0);
}

// The fill button toggles the panel, so the panel must be hidden when this is called. The swatch
// click goes to the panel's window, hence the wait until it is exposed.
void chooseSwatch(CurtainFixture &veil, char const *swatch)
{
    clickOn(veil.button("btnFill"));
    ItemTool_FillColorPanel *panel = veil.panel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    clickOn(panel->findChild<QWidget *>(QLatin1String(swatch)));
}

void choosePicture(CurtainFixture &veil, QString const &file)
{
    // The answer is set up before the click, since the click is what asks for the file.
    answerFileDialog(veil.curtain, file);
    clickOn(veil.button("btnPicture"));
}

} // namespace

// The curtain: where it starts, pulling its corners back, moving it, its
// colour and picture, and closing.
class CurtainTest : public QObject
{
    Q_OBJECT

private slots:
    void startsOverTheWholeBoard();
    void pressOnAHandleGrabsThatCorner_data();
    void pressOnAHandleGrabsThatCorner();
    void cornerFollowsThePointerDownToTheMinimum_data();
    void cornerFollowsThePointerDownToTheMinimum();
    void movingHidesHandlesAndBarAndStaysOnTheDesktop();
    void rightButtonDragDoesNothing();
    void fillButtonTogglesThePanelAtTheSameSize();
    void colourGivesARoundedCardPictureSquareCorners();
    void unreadablePictureKeepsTheCurtain_data();
    void unreadablePictureKeepsTheCurtain();
    void cancelledDialogKeepsTheCurtain();
    void closeButtonClosesTheCurtain();
};

void CurtainTest::startsOverTheWholeBoard()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    const QImage shot = veil.grab();
    keepForReview(shot, QStringLiteral("curtain-start"));
    // A QRect made of two points includes both, so this is 1920 x 1080.
    QCOMPARE(veil.curtain->geometry(), QRect(QPoint(0, 0), QPoint(1919, 1079)));
    QCOMPARE(veil.curtain->veilKind(), int(Myveil::PictureFill));
    // The bar is centred and ends 12 px above the curtain's bottom: (1920 - 158) / 2 = 881 and
    // 1080 - 54 - 12 = 1014.
    QCOMPARE(veil.bar()->geometry(), QRect(881, 1014, 158, 54));
    QVERIFY(veil.bar()->isVisible());
    for (char const *name : {"btnPicture", "btnFill", "btnClose"})
        QVERIFY(!veil.button(name)->isChecked());
    QVERIFY(!veil.panel()->isVisible());

    // Nothing of the board shows; a handle sits 6 px in from each corner.
    QVERIFY(areaHides(shot, QRect(0, 0, 1920, 1080), veil.host.board()));
    for (QPoint const &centre : {TopLeftHandle, TopRightHandle, BottomLeftHandle, BottomRightHandle}) {
        QVERIFY2(near(shot.pixelColor(handleRim(centre)), HandleBlue, 10), qPrintable(QString::number(centre.x())));
        // The point lies 3 px outside the handle's square: for the top-left one it is (3, 3), and
        // the square begins at 6.
        QVERIFY(!near(shot.pixelColor(centre - QPoint(14, 14)), HandleBlue, 10));
    }
    QVERIFY(near(shot.pixelColor(890, 1040), BarBlue, 10));
}

void CurtainTest::pressOnAHandleGrabsThatCorner_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("mode");

    // Modes 1 to 4 are the corners and 5 moves the whole curtain. The reach ends between 12 and 13
    // px from the centre, so the screen corner, 17 px away on both axes, is already a move.
    QTest::newRow("top-left centre") << TopLeftHandle << 1;
    QTest::newRow("12 px right of the top-left centre") << TopLeftHandle + QPoint(12, 0) << 1;
    QTest::newRow("13 px right of the top-left centre") << TopLeftHandle + QPoint(13, 0) << 5;
    QTest::newRow("top-right") << TopRightHandle + QPoint(-5, 5) << 2;
    QTest::newRow("bottom-left") << BottomLeftHandle + QPoint(8, -8) << 3;
    QTest::newRow("bottom-right") << BottomRightHandle << 4;
    QTest::newRow("middle") << QPoint(960, 540) << 5;
    QTest::newRow("screen corner beside a handle") << QPoint(0, 0) << 5;
}

void CurtainTest::pressOnAHandleGrabsThatCorner()
{
    QFETCH(QPoint, point);
    QFETCH(int, mode);
    CurtainFixture veil;
    QVERIFY(veil.shown());
    press(veil.window(), point);
    // The mode must be read while the button is down, because the release sets it back to NoDrag.
    // With no move in between, the geometry stays as it was.
    QCOMPARE(veil.curtain->currentDragMode(), mode);
    release(veil.window(), point);
    QCOMPARE(veil.curtain->currentDragMode(), int(Myveil::NoDrag));
    QCOMPARE(veil.curtain->geometry(), QRect(0, 0, 1920, 1080));
}

void CurtainTest::cornerFollowsThePointerDownToTheMinimum_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("geometry");

    // The corner moves by the pointer's travel while the opposite corner stays. Here the travel is
    // (300, 200), which leaves 1920 - 300 = 1620 by 1080 - 200 = 880.
    QTest::newRow("top-left, a little") << TopLeftHandle << QPoint(317, 217) << QRect(300, 200, 1620, 880);
    QTest::newRow("bottom-right, a little") << BottomRightHandle << QPoint(901, 561) << QRect(0, 0, 920, 580);
    // Past the minimum of 260 px the curtain stops shrinking and keeps its fixed corner. With the
    // bottom-right corner fixed, the top left ends at 1920 - 260 = 1660 and 1080 - 260 = 820.
    QTest::newRow("top-left past the far corner") << TopLeftHandle << QPoint(1900, 1060) << QRect(1660, 820, 260, 260);
    QTest::newRow("top-right past the far corner") << TopRightHandle << QPoint(10, 1060) << QRect(0, 820, 260, 260);
    QTest::newRow("bottom-left past the far corner")
        << BottomLeftHandle << QPoint(1900, 10) << QRect(1660, 0, 260, 260);
    QTest::newRow("bottom-right past the far corner") << BottomRightHandle << QPoint(10, 10) << QRect(0, 0, 260, 260);
}

void CurtainTest::cornerFollowsThePointerDownToTheMinimum()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, geometry);
    CurtainFixture veil;
    QVERIFY(veil.shown());

    drag(veil.window(), from, to);
    QCOMPARE(veil.curtain->geometry(), geometry);
    QVERIFY(veil.bar()->isVisible());
    const QImage shot = veil.grab();
    // The board shows beside the curtain; the handles moved with its corners.
    const QRect uncovered = *QRegion(0, 0, 1920, 1080).subtracted(geometry).begin();
    // The uncovered rectangle is the first one of the region left around the curtain. For a
    // curtain at (300, 200) it is the full-width strip above, 200 px high. Tolerance 0 demands the
    // board's exact pixels.
    QVERIFY(areaShows(shot, uncovered, veil.host.board(), 0));
    QVERIFY(areaHides(shot, geometry, veil.host.board()));
    QVERIFY(near(shot.pixelColor(handleRim(geometry.topLeft() + QPoint(17, 17))), HandleBlue, 10));
    // bottomRight() is the last pixel inside, so the handle centre is 18 px back from it: 919 - 18
    // = 901 for a curtain 920 px wide.
    QVERIFY(near(shot.pixelColor(handleRim(geometry.bottomRight() - QPoint(18, 18))), HandleBlue, 10));
    QCOMPARE(veil.bar()->geometry(), QRect((geometry.width() - 158) / 2, geometry.height() - 54 - 12, 158, 54));
}

void CurtainTest::movingHidesHandlesAndBarAndStaysOnTheDesktop()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    // Shrinking to 920 x 580 leaves 1000 px of travel across and 500 px down.
    drag(veil.window(), BottomRightHandle, QPoint(901, 561));
    QCOMPARE(veil.curtain->geometry(), QRect(0, 0, 920, 580));

    press(veil.window(), QPoint(400, 250));
    // Unclamped, the curtain would go to x -400, so it stops at 0. The next move asks for 1519 and
    // stops at 1920 - 920 = 1000.
    moveTo(veil.window(), QPoint(0, 250));
    QCOMPARE(veil.curtain->pos(), QPoint(0, 0));
    moveTo(veil.window(), QPoint(1919, 250));
    QCOMPARE(veil.curtain->pos(), QPoint(1000, 0));
    moveTo(veil.window(), QPoint(1100, 1079));
    // The position is measured from the press point, so the earlier clamped moves leave no error:
    // x is 1100 - 400 = 700. Down, 1079 - 250 = 829 is held at 1080 - 580 = 500.
    QCOMPARE(veil.curtain->geometry(), QRect(700, 500, 920, 580));
    QVERIFY(!veil.bar()->isVisible());
    QImage shot = veil.grab();
    keepForReview(shot, QStringLiteral("curtain-moving"));
    // The button is still down here, so the place of the moved top-left handle must not show the
    // handle colour.
    QVERIFY(!near(shot.pixelColor(handleRim(QPoint(700 + 17, 500 + 17))), HandleBlue, 10));
    QVERIFY(areaShows(shot, QRect(0, 0, 690, 1080), veil.host.board(), 0));
    QVERIFY(areaHides(shot, QRect(700, 500, 920, 580), veil.host.board()));

    release(veil.window(), QPoint(1100, 1079));
    QVERIFY(veil.bar()->isVisible());
    shot = veil.grab();
    keepForReview(shot, QStringLiteral("curtain-moved"));
    QVERIFY(near(shot.pixelColor(handleRim(QPoint(700 + 17, 500 + 17))), HandleBlue, 10));
    // The bar is a child of the curtain, so its geometry does not include the curtain's offset of
    // (700, 500).
    QCOMPARE(veil.bar()->geometry(), QRect(381, 514, 158, 54));
}

void CurtainTest::rightButtonDragDoesNothing()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    // The left-button drag makes room first; on a full-screen curtain an ignored move and a
    // clamped one would look the same.
    drag(veil.window(), BottomRightHandle, QPoint(901, 561));
    drag(veil.window(), QPoint(400, 250), QPoint(800, 450), Qt::RightButton);
    drag(veil.window(), TopLeftHandle, QPoint(300, 300), Qt::RightButton);
    QCOMPARE(veil.curtain->geometry(), QRect(0, 0, 920, 580));
    QVERIFY(veil.bar()->isVisible());
}

void CurtainTest::fillButtonTogglesThePanelAtTheSameSize()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    ItemTool_FillColorPanel *panel = veil.panel();
    QPushButton *fill = veil.button("btnFill");
    QSize firstSize;
    // Odd clicks open the panel and even ones hide it. The third click checks that reopening keeps
    // the size stored at the first, and the loop ends with the panel hidden.
    for (int click = 1; click <= 4; ++click) {
        clickOn(fill);
        QCOMPARE(panel->isVisible(), click % 2 == 1);
        if (!panel->isVisible())
            continue;
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // A default QSize is invalid and counts as empty, so the size is stored at the first
        // opening alone.
        if (firstSize.isEmpty())
            firstSize = panel->size();
        QCOMPARE(panel->size(), firstSize);
        const QPoint button = fill->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE(panel->geometry().left(), button.x());
        // bottom() is the panel's last row, so adding 1 gives the first row below it, which leaves
        // 7 free rows above the button. The comparison is retried because a window's position can
        // settle after it is exposed.
        QTRY_COMPARE(panel->geometry().bottom() + 1, button.y() - 7);
    }
    // The fill button shows as the chosen one.
    const QImage shot = veil.grab();
    // The sample sits 3 px in from the left edge at half height, to read the button's background
    // and not its icon.
    const QPoint fillCorner = fill->mapTo(&veil.host, QPoint(3, fill->height() / 2));
    QPushButton *picture = veil.button("btnPicture");
    const QPoint pictureCorner = picture->mapTo(&veil.host, QPoint(3, picture->height() / 2));
    QVERIFY(near(shot.pixelColor(fillCorner), SelectedBlue, 4));
    QVERIFY(near(shot.pixelColor(pictureCorner), BarBlue, 4));

    // A fifth click opens the panel again for the screen picture.
    clickOn(fill);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    keepForReview(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("curtain-panel-screen"));
}

void CurtainTest::colourGivesARoundedCardPictureSquareCorners()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    drag(veil.window(), TopLeftHandle, QPoint(317, 217));
    const QPoint corner(300, 200);

    chooseSwatch(veil, "pFillColor3");
    QCOMPARE(veil.curtain->veilKind(), int(Myveil::ColorFill));
    QVERIFY(!veil.panel()->isVisible());
    QImage shot = veil.grab();
    keepForReview(shot, QStringLiteral("curtain-colour"));
    QVERIFY(near(shot.pixelColor(1000, 600), Red, 0));
    // The outermost pixel of the card's corner shows the board, while 8 px further in on both axes
    // the colour is already solid.
    QVERIFY(near(shot.pixelColor(corner), veil.host.board().pixelColor(corner), 0));
    QVERIFY(near(shot.pixelColor(corner + QPoint(8, 8)), Red, 0));

    const QColor blue(30, 60, 200);
    // The picture has one colour, so the samples hold however it is scaled from 64 x 48 to the
    // curtain's size.
    choosePicture(veil, writePicture(veil.files.path(), QStringLiteral("cloth.png"), blue, QSize(64, 48)));
    QCOMPARE(veil.curtain->veilKind(), int(Myveil::PictureFill));
    shot = veil.grab();
    QVERIFY(near(shot.pixelColor(corner), blue));
    QVERIFY(near(shot.pixelColor(1000, 600), blue));
    // Neither change of filling may undo the earlier drag.
    QCOMPARE(veil.curtain->geometry(), QRect(300, 200, 1620, 880));
}

void CurtainTest::unreadablePictureKeepsTheCurtain_data()
{
    // Both kinds of filling are tried, since a failed load has to leave either one in place.
    QTest::addColumn<bool>("colourFirst");
    QTest::newRow("curtain picture") << false;
    QTest::newRow("colour card") << true;
}

void CurtainTest::unreadablePictureKeepsTheCurtain()
{
    QFETCH(bool, colourFirst);
    CurtainFixture veil;
    QVERIFY(veil.shown());
    if (colourFirst)
        chooseSwatch(veil, "pFillColor3");
    const int kind = veil.curtain->veilKind();
    const QImage before = veil.grab();

    // The expected warning has to be registered before the click that causes it, and the test
    // fails if it never comes. The pattern also demands the file's name.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be read.*notes\\.png")));
    choosePicture(veil, writeUnreadablePicture(veil.files.path()));
    QCOMPARE(veil.curtain->veilKind(), kind);
    const QImage after = veil.grab();
    // The area ends at y 949, above the bar at 1014, and starts inside the handles, so a changed
    // button look does not count.
    QVERIFY(areaShows(after, QRect(100, 100, 1700, 850), before, 0));
}

void CurtainTest::cancelledDialogKeepsTheCurtain()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    const QImage before = veil.grab();
    choosePicture(veil, QString());
    QCOMPARE(veil.curtain->veilKind(), int(Myveil::PictureFill));
    // The kind alone would not reveal a swapped picture, as it would still be PictureFill, so the
    // pixels are compared as well.
    QVERIFY(areaShows(veil.grab(), QRect(100, 100, 1700, 850), before, 0));
}

void CurtainTest::closeButtonClosesTheCurtain()
{
    CurtainFixture veil;
    QVERIFY(veil.shown());
    clickOn(veil.button("btnFill"));
    // The panel may be deleted together with the curtain. The guarded pointer lets the later check
    // accept either a deleted or a hidden panel.
    QPointer<ItemTool_FillColorPanel> panel = veil.panel();
    QVERIFY(panel->isVisible());
    QSignalSpy closed(veil.curtain, &Myveil::sigClose);

    clickOn(veil.button("btnClose"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(panel.isNull() || !panel->isVisible());
    // The fixture uses deleteLater(), so the curtain goes away once the event loop runs. The
    // signal count above can be read at once.
    QTRY_VERIFY(veil.curtain.isNull());
    QVERIFY(areaShows(veil.grab(), QRect(0, 0, 1920, 1080), veil.host.board(), 0));
}

TAVLO_TEST_CLASS(CurtainTest);
#include "tst_Curtain.moc"
