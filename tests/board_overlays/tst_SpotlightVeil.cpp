/*
 * Drives the spotlight overlay through its buttons and judges it by the pixels of a grab, the veil
 * kind and the number of board requests. Each test builds its own SpotlightFixture, so no veil
 * passes from one test to the next. The veil tests first change the veil with choosePicture or
 * chooseSwatch, then compare strips outside the hole with the veil and the hole with a board
 * image. Where the snapshot and the live board must be told apart, the test swaps the board after
 * the picture is chosen.
 */
#include "OverlayFixtures.h"
#include "OverlayTestKit.h"

#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/overlays/Light.h"

#include "TestRegistry.h"

#include <QFileDialog>
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace OverlayTestKit;

namespace {

// Centred on the 1920 x 1080 screen: 737 + 446 / 2 = 960 and 392 + 296 / 2 = 540. AboveHole ends
// at row 369, above this rectangle's top row 392.
const QRect HoleInside(737, 392, 446, 296);
const QRect AboveHole(0, 0, 1920, 370);
const QColor VeilGreen(40, 160, 60);

// Clicks the picture button and answers the dialog with `file` (empty:
// cancel); checks that the dialog came up once and took that answer, so that
// a check after it fails on what the veil did, not on a dialog that never
// opened or was answered otherwise.
void choosePicture(SpotlightFixture &spot, QString const &file)
{
    // The dialog has to exist before the click, so that both spies are connected when it finishes.
    auto *dialog = spot.light->findChild<QFileDialog *>();
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &QDialog::finished);
    QSignalSpy chosen(dialog, &QFileDialog::filesSelected);
    // The answer is arranged before the click because the counts below are read without waiting:
    // the dialog must be over when clickOn returns.
    answerFileDialog(spot.light, file);
    clickOn(spot.button("btnPicture"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(chosen.count(), file.isEmpty() ? 0 : 1);
    if (!file.isEmpty())
        QCOMPARE(chosen.at(0).at(0).toStringList(), QStringList(file));
}

void chooseSwatch(SpotlightFixture &spot, char const *swatch)
{
    clickOn(spot.button("btnFill"));
    ItemTool_FillColorPanel *panel = spot.panel();
    // The swatches sit on a panel that is a window of its own, so it must be exposed before it can
    // take a click.
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    clickOn(panel->findChild<QWidget *>(QLatin1String(swatch)));
}

} // namespace

// The veil: colour or picture, the board snapshot in the hole, the picture
// dialog, and closing.
class SpotlightVeilTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureVeilShowsTheBoardAsItWasAtTheClick();
    void colourAfterAPictureReturnsToTheColourVeil();
    void transparentSwatchMakesTheVeilInvisible();
    void cancelledDialogKeepsTheVeil();
    void unreadablePictureKeepsTheVeil_data();
    void unreadablePictureKeepsTheVeil();
    void closeActsOnThePress();
};

void SpotlightVeilTest::pictureVeilShowsTheBoardAsItWasAtTheClick()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    const QImage boardAtClick = spot.host.board();
    const QString veil = writePicture(spot.files.path(), QStringLiteral("veil.png"), VeilGreen, QSize(400, 300));
    choosePicture(spot, veil);
    QCOMPARE(spot.host.boardRequests(), 1);
    QCOMPARE(spot.light->veilKind(), int(Light::PictureFill));

    // The board changes afterwards; the hole keeps the snapshot.
    spot.host.setBoard(OverlayHost::makeBoard(spot.host.size(), 40));
    // The drag starts inside the hole and moves it by 700 - 900 = -200 and 400 - 500 = -100, so
    // HoleInside becomes (537, 292, 446, 296).
    drag(spot.window(), QPoint(900, 500), QPoint(700, 400));
    const QRect moved = HoleInside.translated(-200, -100);
    const QImage shot = spot.grab();
    keepForReview(shot, QStringLiteral("spotlight-picture"));
    // The hole has risen by 100 rows, so the strip above it shrinks from 370 to 270.
    QVERIFY(areaIs(shot, AboveHole.adjusted(0, 0, 0, -100), VeilGreen));
    QVERIFY(areaIs(shot, QRect(0, 900, 1920, 180), VeilGreen));
    QVERIFY(areaShows(shot, moved, boardAtClick));
    // Proves that the two boards differ inside the hole; without it the check above could pass
    // with a live view.
    QVERIFY(!areaShows(shot, moved, spot.host.board()));

    clickOn(spot.button("btnRound"));
    const QImage round = spot.grab();
    // This patch lies in the top left corner of the moved rectangle, which a round hole leaves
    // veiled; the next one lies around its centre (760, 440).
    QVERIFY(areaIs(round, QRect(540, 295, 15, 15), VeilGreen));
    QVERIFY(areaShows(round, QRect(700, 400, 100, 60), boardAtClick));
}

void SpotlightVeilTest::colourAfterAPictureReturnsToTheColourVeil()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    choosePicture(spot, writePicture(spot.files.path(), QStringLiteral("veil.png"), VeilGreen, QSize(40, 30)));
    QCOMPARE(spot.light->veilKind(), int(Light::PictureFill));
    spot.host.setBoard(OverlayHost::makeBoard(spot.host.size(), 40));

    chooseSwatch(spot, "pFillColor3");
    QCOMPARE(spot.light->veilKind(), int(Light::ColorFill));
    QVERIFY(!spot.panel()->isVisible());
    const QImage shot = spot.grab();
    QVERIFY(areaIs(shot, AboveHole, QColor(247, 56, 89), 0));
    // The hole shows the board as it is now, not the snapshot.
    QVERIFY(areaShows(shot, HoleInside, spot.host.board()));
}

void SpotlightVeilTest::transparentSwatchMakesTheVeilInvisible()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    chooseSwatch(spot, "pFillColor8");
    const QImage shot = spot.grab();
    keepForReview(shot, QStringLiteral("spotlight-transparent"));
    QVERIFY(areaShows(shot, AboveHole, spot.host.board(), 0));
    QVERIFY(areaShows(shot, QRect(0, 810, 1920, 270), spot.host.board(), 0));
    QVERIFY(areaShows(shot, HoleInside, spot.host.board(), 0));
}

void SpotlightVeilTest::cancelledDialogKeepsTheVeil()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    choosePicture(spot, QString());
    QCOMPARE(spot.host.boardRequests(), 1);
    QCOMPARE(spot.light->veilKind(), int(Light::ColorFill));
    QVERIFY(areaIs(spot.grab(), AboveHole, Qt::black, 0));

    choosePicture(spot, writePicture(spot.files.path(), QStringLiteral("veil.png"), VeilGreen, QSize(40, 30)));
    choosePicture(spot, QString());
    // The board is requested at the click, whatever the answer: two cancels and one picture make
    // three.
    QCOMPARE(spot.host.boardRequests(), 3);
    QCOMPARE(spot.light->veilKind(), int(Light::PictureFill));
    QVERIFY(areaIs(spot.grab(), AboveHole, VeilGreen));
}

void SpotlightVeilTest::unreadablePictureKeepsTheVeil_data()
{
    QTest::addColumn<bool>("pictureFirst");
    QTest::newRow("colour veil") << false;
    QTest::newRow("picture veil") << true;
}

// A file that cannot be read never empties the veil: the board the teacher
// hid stays hidden, and the file is logged.
void SpotlightVeilTest::unreadablePictureKeepsTheVeil()
{
    QFETCH(bool, pictureFirst);
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    if (pictureFirst)
        choosePicture(spot, writePicture(spot.files.path(), QStringLiteral("veil.png"), VeilGreen, QSize(40, 30)));
    const int kind = spot.light->veilKind();
    const QColor veil = pictureFirst ? VeilGreen : QColor(Qt::black);

    // Must be set before the file is chosen; the test also fails if this warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be read.*notes\\.png")));
    choosePicture(spot, writeUnreadablePicture(spot.files.path()));
    QCOMPARE(spot.light->veilKind(), kind);
    const QImage shot = spot.grab();
    QVERIFY(areaIs(shot, AboveHole, veil));
    QVERIFY(areaIs(shot, QRect(0, 810, 1920, 270), veil));
}

void SpotlightVeilTest::closeActsOnThePress()
{
    SpotlightFixture spot;
    QVERIFY(spot.shown());
    clickOn(spot.button("btnFill"));
    QVERIFY(spot.panel()->isVisible());
    QPointer<ItemTool_FillColorPanel> panel = spot.panel();
    int closes = 0;
    bool hiddenAtClose = false;
    QObject::connect(spot.light, &Light::sigClose, [&] {
        ++closes;
        hiddenAtClose = !spot.light->isVisible() && !panel->isVisible();
    });

    QWidget *close = spot.button("btnClose");
    // Worked out before the press, since the button may be gone by the time of the release, which
    // goes to the window.
    const QPoint at = close->mapTo(&spot.host, close->rect().center());
    press(spot.window(), at);
    QCOMPARE(closes, 1);
    QVERIFY(hiddenAtClose);
    // The press may delete the overlay at once or only hide it; deletion is awaited after the
    // release.
    QVERIFY(spot.light.isNull() || !spot.light->isVisible());
    release(spot.window(), at);
    QTRY_VERIFY(spot.light.isNull());
    QVERIFY(panel.isNull());
    QCOMPARE(closes, 1);
    QVERIFY(areaShows(spot.grab(), QRect(0, 0, 1920, 1080), spot.host.board(), 0));
}

TAVLO_TEST_CLASS(SpotlightVeilTest);
#include "tst_SpotlightVeil.moc"
