// The floating tool bar: where it starts, how its buttons are laid out and
// painted, the pen and eraser pop-ups it opens above itself, and collapsing
// by a tap on the logo (a drag only moves the bar).
#include "EarsePanel.h"
#include "LumboTool.h"
#include "MainWindow.h"
#include "MyMiniGraphicsView.h"
#include "OverlayFixture.h"
#include "PushButton_7.h"

#include "TestRegistry.h"

#include <QFrame>
#include <QQuickWidget>
#include <QtTest>

namespace {

// Paints the button alone into a transparent image. DrawChildren without DrawWindowBackground
// leaves out the widget's background, so pixels the button does not paint keep alpha 0, which the
// tests rely on to find where a disc ends.
QImage paintButton(QWidget &button)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Delivers the event straight to the button, without moving the pointer. It is a plain QEvent and
// carries no position. The tests send a Leave after each Enter to end the hover state.
void sendHover(QWidget *button, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(button, &event);
}

const QColor Blue(0x0D, 0x83, 0xFB);
// Alpha 0x99 is 153 of 255, so an unchecked disc is 60 percent black and keeps that alpha in the
// transparent image.
const QColor Dark(0, 0, 0, 0x99);

} // namespace

class ToolBarTest : public QObject
{
    Q_OBJECT

private slots:
    void startsBottomLeftWithItsButtonsInARow()
    {
        OverlayFixture overlay;
        LumboTool *tool = overlay.tool();
        QVERIFY(tool->isWindow());
        // The bar's bottom is at 932 + 68 = 1000, so it stands 80 from the left and 80 from the
        // bottom of a 1080 high screen.
        QCOMPARE(tool->pos(), QPoint(80, 932));
        QCOMPARE(tool->size(), QSize(370, 68));
        QCOMPARE(tool->logoButton()->geometry(), QRect(0, 0, 68, 68));
        // Six small widths and six gaps after the logo, although five follow.
        QCOMPARE(tool->frame()->geometry(), QRect(0, 0, 448, 78));
        const QList<PushButton_7 *> small{tool->selectButton(), tool->penButton(), tool->eraserButton(),
                                          tool->screenShotButton(), tool->closeButton()};
        // The first small button starts 6 after the 68 wide logo and the others follow every 54 +
        // 6 = 60. The last ends at 368, just within the 370 wide window. Their top of 7 centres 54
        // in 68.
        const QList<int> xs{74, 134, 194, 254, 314};
        for (int i = 0; i < small.size(); ++i)
            QCOMPARE(small.at(i)->geometry(), QRect(xs.at(i), 7, 54, 54));
        QVERIFY(tool->penButton()->isChecked());
        // Checked means expanded for the logo, as the collapse test shows; it does not stand for a
        // chosen tool.
        QVERIFY(tool->logoButton()->isChecked());
        QCOMPARE(overlay.window()->view()->operationType(), PenOperation);
        OverlayFixture::save(rootGrab(), QStringLiteral("overlay_toolbar"));
    }

    // A click on an unchecked pen button only selects the pen. A click while it is checked toggles
    // the pop-up and keeps the pen chosen, and choosing another tool closes the pop-up.
    void penClicksSelectThenOpenThenClose()
    {
        OverlayFixture overlay;
        LumboTool *tool = overlay.tool();
        QQuickWidget *popup = tool->penPopup();
        // The pop-up is a child of the overlay window, not of the bar, so its position is in the
        // overlay's coordinates and it can lie outside the small bar.
        QCOMPARE(popup->parentWidget(), overlay.window());
        QCOMPARE(popup->size(), QSize(230, 203));

        OverlayFixture::click(tool->eraserButton());
        QCOMPARE(overlay.window()->view()->tool(), MyMiniGraphicsView::Eraser);
        OverlayFixture::click(tool->penButton());
        QVERIFY(tool->penButton()->isChecked());
        QCOMPARE(overlay.window()->view()->tool(), MyMiniGraphicsView::Pen);
        QVERIFY(popup->isHidden());

        // The pen is already chosen, so this click opens the pop-up. The button's centre is at 80
        // + 134 + 27 = 241, and half of 230 to the left of it gives the x of 126.
        OverlayFixture::click(tool->penButton());
        QVERIFY(popup->isVisible());
        // Centred over the pen button (x 80 + 134 .. + 54), 10 above it (y 932 + 7).
        QCOMPARE(popup->geometry(), QRect(126, 939 - 10 - 203, 230, 203));
        QVERIFY(tool->penButton()->isChecked());
        OverlayFixture::save(overlay.window()->grab().toImage(), QStringLiteral("overlay_pen_popup"));

        OverlayFixture::click(tool->penButton());
        QVERIFY(popup->isHidden());
        OverlayFixture::click(tool->penButton());
        QVERIFY(popup->isVisible());
        OverlayFixture::click(tool->eraserButton());
        QVERIFY(popup->isHidden());
        QCOMPARE(overlay.window()->view()->tool(), MyMiniGraphicsView::Eraser);
    }

    // The eraser button follows the same pattern as the pen: the first click chooses the tool, the
    // next one opens its panel.
    void eraserClicksOpenTheClearPanelAbove()
    {
        OverlayFixture overlay;
        LumboTool *tool = overlay.tool();
        EarsePanel *panel = tool->clearPanel();
        QCOMPARE(panel->parentWidget(), overlay.window());
        OverlayFixture::click(tool->eraserButton());
        QVERIFY(panel->isHidden());
        OverlayFixture::click(tool->eraserButton());
        QVERIFY(panel->isVisible());
        // 248 wide, centred over the eraser button (x 80 + 194 .. + 54).
        QCOMPARE(panel->geometry(), QRect(80 + 194 + 27 - 124, 939 - 10 - 72, 248, 72));
        OverlayFixture::save(overlay.window()->grab().toImage(), QStringLiteral("overlay_clear_panel"));

        // The pen hides it; so does any press on the overlay.
        OverlayFixture::click(tool->penButton());
        QVERIFY(panel->isHidden());
        // Two clicks are needed, since the pen was chosen in between: the first selects the eraser
        // again, the second opens the panel.
        OverlayFixture::click(tool->eraserButton());
        OverlayFixture::click(tool->eraserButton());
        QVERIFY(panel->isVisible());
        // The stroke is far from the panel, so it is the press on the overlay itself that hides
        // the panel, not a hit on it.
        overlay.drawStroke(QPoint(900, 300), QPoint(1000, 320));
        QVERIFY(panel->isHidden());
    }

    void tapOnTheLogoCollapsesAndExpands()
    {
        OverlayFixture overlay;
        LumboTool *tool = overlay.tool();
        // The click goes to the native window at a point within the 68 x 68 logo, so it takes the
        // same route as a real press on the bar.
        QTest::mouseClick(tool->windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(!tool->logoButton()->isChecked());
        // Polled, as the frame need not have its final width right after the click. Only the frame
        // shrinks to the logo's width; the window keeps its position and size.
        QTRY_COMPARE(tool->frame()->geometry(), QRect(0, 0, 68, 78));
        QCOMPARE(tool->pos(), QPoint(80, 932));
        QCOMPARE(tool->size(), QSize(370, 68));

        QTest::mouseClick(tool->windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(tool->logoButton()->isChecked());
        QTRY_COMPARE(tool->frame()->geometry(), QRect(0, 0, 448, 78));
    }

    void aDragOfOnePixelMovesWithoutCollapsing()
    {
        OverlayFixture overlay;
        LumboTool *tool = overlay.tool();
        QWindow *handle = tool->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(30, 30));
        // One pixel is enough to make the press a drag. The pointer is then at screen x 80 + 31 =
        // 111, which is 30 within a bar that now starts at 81.
        QTest::mouseMove(handle, QPoint(31, 30));
        // The bar followed the pointer: the same screen point is (30, 30) now.
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(30, 30));
        QTRY_COMPARE(tool->pos(), QPoint(81, 932));
        QVERIFY(tool->logoButton()->isChecked());
        // Gives a collapse that starts late the time to show, as an immediate look at the frame
        // could miss it.
        QTest::qWait(60);
        QCOMPARE(tool->frame()->geometry(), QRect(0, 0, 448, 78));
    }

    void buttonsPaintTheirDiscs()
    {
        OverlayFixture overlay;
        LumboTool *tool = overlay.tool();
        // A point of the disc (50 across, from 2) that the picture leaves clear.
        const QPoint disc(6, 27);
        QImage pen = paintButton(*tool->penButton());
        QVERIFY(near(pen.pixelColor(disc), Blue));
        QImage select = paintButton(*tool->selectButton());
        QVERIFY(near(select.pixelColor(disc), Dark));
        // The corner lies outside the round disc, so it has to stay fully transparent.
        QCOMPARE(select.pixelColor(0, 0).alpha(), 0);

        // Hovered and unchecked: dark with a blue ring at the rim.
        sendHover(tool->selectButton(), QEvent::Enter);
        select = paintButton(*tool->selectButton());
        QVERIFY(near(select.pixelColor(disc), Dark));
        // x 2 is the disc's leftmost column at mid height, where smoothing mixes the ring with
        // what is around it, hence the wide tolerance of 40.
        QVERIFY(near(select.pixelColor(2, 27), Blue, 40));
        sendHover(tool->selectButton(), QEvent::Leave);
        QVERIFY(near(paintButton(*tool->selectButton()).pixelColor(3, 27), Dark));
        // Hovered and checked: no ring, plain blue.
        sendHover(tool->penButton(), QEvent::Enter);
        pen = paintButton(*tool->penButton());
        QVERIFY(near(pen.pixelColor(2, 27), Blue, 40));
        QVERIFY(near(pen.pixelColor(disc), Blue));
        sendHover(tool->penButton(), QEvent::Leave);

        // The logo shows no disc, only a blue ring while hovered.
        QImage logo = paintButton(*tool->logoButton());
        // (1, 34) is on the left rim at half the logo's height of 68, the place where the ring
        // appears on hover.
        QCOMPARE(logo.pixelColor(1, 34).alpha(), 0);
        sendHover(tool->logoButton(), QEvent::Enter);
        logo = paintButton(*tool->logoButton());
        QVERIFY(near(logo.pixelColor(1, 34), Blue, 40));
        sendHover(tool->logoButton(), QEvent::Leave);
    }
};

TAVLO_TEST_CLASS(ToolBarTest);

#include "tst_toolbar.moc"
