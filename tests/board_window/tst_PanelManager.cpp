// The panel manager of a real board window: where the bars and pop-ups go,
// which pop-up stays open when another opens, and what the bar buttons do.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/dialogs/ShapeToolDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/AboutUs.h"
#include "widgets/panels/ErasePanel.h"
#include "widgets/panels/ExportPanel.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"

#include <QSignalSpy>
#include <QtTest>

using WindowFixture::click;

namespace {

// Drives a shown window through clicks, signals and direct calls, then reads back visibility,
// check state and geometry. Each test makes its own window, while the size control outlives it, so
// the bar position test sets that back to 1920 x 1080 at its end. openPopups() turns the state of
// the closable pop-ups into a list of names that is compared whole, so an unexpected extra pop-up
// fails a test just as a missing one does. Where a pop-up is measured against its button, both are
// taken in global coordinates, because positions relative to different parents cannot be compared.
QPoint globalTopLeft(QWidget const *widget)
{
    return widget->mapToGlobal(QPoint(0, 0));
}

// The pop-ups the manager closes, by name, that are visible now.
QStringList openPopups(MainPlayWindow &window)
{
    QStringList open;
    // The order here is the order of the result, whatever was opened first, so expected lists must
    // follow it. The export panel and the about box are left out because hidePanel() leaves them
    // open.
    const QList<QPair<QString, QWidget const *>> popups = {
        {"main menu", window.mainMenu()},
        {"more tools", window.moreToolsPanel()},
        {"shape dialog", window.viewManager()->shapeDialog()},
        {"pen dialog", window.penDialog()},
        {"page panel", window.pagePanel()},
        {"eraser panel", window.erasePanel()},
        {"ruler panel", window.rulerPanel()},
    };
    for (auto const &popup : popups)
        if (popup.second->isVisible())
            open << popup.first;
    return open;
}

} // namespace

class PanelManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void barsSitAtTheBottomCornersOnEitherSide_data();
    void barsSitAtTheBottomCornersOnEitherSide();
    void aPopupOpenedClosesTheOthersButNotThePinnedDialogs();
    void addingAPageLeavesOnlyThePagePanelOpen();
    void thePenButtonOpensAndClosesThePenDialogAboveIt();
    void theEraserButtonOpensAndClosesTheEraserPanelAboveIt();
    void theMoreButtonSelectsAndTogglesTheToolPanel();
    void theShapeEntryPutsThePickerInThePanelsPlace();
    void thePageNumberTogglesThePagePanelAboveThePageBar();
    void theExportPanelOpensBesideTheMenuOnEitherSide();
    void theAboutBoxCoversTheWindowUntilItsCloseButton();
    void theUserButtonAsksForALoginOnlyWithoutACoursewareUser();
    void sideSwitchesCloseThePopups();
};

// The 1280 rows are the 1920 values times 2/3, rounded to the nearest pixel: 5 gives 3.33, so 3;
// 10 gives 6.67, so 7; 24 x 64 gives 16 x 43.
void PanelManagerTest::barsSitAtTheBottomCornersOnEitherSide_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("m5");
    QTest::addColumn<int>("m10");
    QTest::addColumn<QSize>("switchSize");
    QTest::newRow("1920, menus left") << 1920 << false << 5 << 10 << QSize(24, 64);
    QTest::newRow("1920, menus right") << 1920 << true << 5 << 10 << QSize(24, 64);
    QTest::newRow("1280, menus left") << 1280 << false << 3 << 7 << QSize(16, 43);
    QTest::newRow("1280, menus right") << 1280 << true << 3 << 7 << QSize(16, 43);
}

void PanelManagerTest::barsSitAtTheBottomCornersOnEitherSide()
{
    QFETCH(int, screenWidth);
    QFETCH(bool, swapped);
    QFETCH(int, m5);
    QFETCH(int, m10);
    QFETCH(QSize, switchSize);
    // Integer arithmetic is exact for both widths: 1920 gives 1080 and 1280 gives 720.
    const QSize screen(screenWidth, screenWidth * 9 / 16);
    SizeControl::getInstance()->InitSize(screen);
    auto window = WindowFixture::shownWindow();
    // The window takes the X screen's size; on a smaller screen the bars are
    // placed for that screen.
    CommonUITool::fullSize = screen;
    // Places the bars again, now that the full size has been replaced.
    window->viewManager()->updateUI();
    if (swapped)
        click(window->viewManager()->leftSwitch());
    QCOMPARE(window->viewManager()->menusOnTheLeft(), !swapped);

    const int W = screen.width();
    // One bottom edge serves all five widgets: 1080 - 5 = 1075 on the large screen, 720 - 3 = 717
    // on the small one.
    const int bottom = screen.height() - m5;
    QWidget *leftBar = window->leftToolBar();
    QWidget *pageBar = window->pageBar();
    QWidget *leftFrame = window->viewManager()->leftSwitch()->parentWidget();
    QWidget *rightFrame = window->viewManager()->rightSwitch()->parentWidget();
    QWidget *central = window->centralToolBar();
    QCOMPARE(leftFrame->size(), switchSize);
    QCOMPARE(rightFrame->size(), switchSize);
    for (QWidget *bar : {leftBar, pageBar, leftFrame, rightFrame, central})
        QCOMPARE(bar->y() + bar->height(), bottom);
    // The cast drops a half pixel: a bar 601 wide on a 1920 screen starts at 659, not 659.5.
    QCOMPARE(central->x(), int((W - central->width()) * 0.5));
    if (!swapped) {
        QCOMPARE(leftBar->x(), m5);
        // The bar ends at m5 plus its width, so the gap to the switch is m10 - m5: 5 pixels at
        // 1920, but 4 at 1280 because the two margins are rounded separately.
        QCOMPARE(leftFrame->x(), m10 + leftBar->width());
        QCOMPARE(pageBar->x(), W - m5 - pageBar->width());
        QCOMPARE(rightFrame->x(), W - pageBar->width() - rightFrame->width() - m10);
    } else {
        QCOMPARE(leftBar->x(), W - m5 - leftBar->width());
        QCOMPARE(leftFrame->x(), W - m10 - leftBar->width() - leftFrame->width());
        QCOMPARE(pageBar->x(), m5);
        // This offset is twice m5, not m10. At 1280 that makes 6 instead of 7, so the two are not
        // interchangeable even though both are 10 at 1920.
        QCOMPARE(rightFrame->x(), pageBar->width() + 2 * m5);
    }
    // The window goes first, so that it is not alive when the shared size changes under it.
    window.reset();
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

void PanelManagerTest::aPopupOpenedClosesTheOthersButNotThePinnedDialogs()
{
    auto window = WindowFixture::shownWindow();
    CheckStatusButton *menuButton = window->leftToolBar()->btnMenu;
    click(menuButton);
    QCOMPARE(openPopups(*window), QStringList{"main menu"});
    QVERIFY(menuButton->m_hovered);

    click(window->centralToolBar()->btnMore);
    QCOMPARE(openPopups(*window), QStringList{"more tools"});
    QVERIFY(!menuButton->m_hovered);

    // The pen dialog, pinned, and the ruler panel, pinned, outlive every
    // other pop-up.
    click(window->centralToolBar()->btnPen);
    // The first click only makes the pen the current tool; the second, on the tool already chosen,
    // opens its dialog.
    click(window->centralToolBar()->btnPen);
    QCOMPARE(openPopups(*window), QStringList{"pen dialog"});
    // The pin is found by its object name in the dialog, so renaming it there makes this lookup
    // return null.
    QWidget *pin = window->penDialog()->findChild<QWidget *>(QStringLiteral("pushButton_fix"));
    QVERIFY(pin);
    click(pin);
    QVERIFY(window->penDialog()->isFixed());
    window->rulerPanel()->show();
    // This dynamic property acts as the ruler panel's pin: hidePanel() spares the panel while it
    // is true and closes it once it is false, as the end of this test checks. The name must be
    // spelt exactly like this, since setProperty() accepts an unknown name without failing.
    window->rulerPanel()->setProperty("isGuding", true);
    click(menuButton);
    // The menu was opened last but comes first, as openPopups() reports in its own fixed order.
    QCOMPARE(openPopups(*window), (QStringList{"main menu", "pen dialog", "ruler panel"}));

    window->viewManager()->hidePanel(nullptr);
    QCOMPARE(openPopups(*window), (QStringList{"pen dialog", "ruler panel"}));
    window->rulerPanel()->setProperty("isGuding", false);
    window->viewManager()->hidePanel(nullptr);
    QCOMPARE(openPopups(*window), QStringList{"pen dialog"});
}

void PanelManagerTest::addingAPageLeavesOnlyThePagePanelOpen()
{
    auto window = WindowFixture::shownWindow();
    click(window->pageBar()->btnPageNumber);
    QVERIFY(window->pagePanel()->isVisible());
    // Shown directly instead of through its button, so that two pop-ups are open together and the
    // next call has one to close and one to keep.
    window->erasePanel()->show();
    window->viewManager()->addBtnHidePanel();
    QCOMPARE(openPopups(*window), QStringList{"page panel"});
    // Without an exception the page panel closes too.
    window->viewManager()->hidePanel(nullptr);
    QVERIFY(openPopups(*window).isEmpty());
}

void PanelManagerTest::thePenButtonOpensAndClosesThePenDialogAboveIt()
{
    auto window = WindowFixture::shownWindow();
    CheckStatusButton *pen = window->centralToolBar()->btnPen;
    click(pen);
    QVERIFY(pen->IsCheck());
    QVERIFY(!window->penDialog()->isVisible());
    click(pen);
    PenSettingDialog *dialog = window->penDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isFixed());
    // The point is one pixel below the button's top edge, one reason why the vertical check below
    // allows a pixel of difference.
    const QPoint penTop = pen->mapToGlobal(QPoint(pen->width() / 2, 1));
    const QRect dialogRect(globalTopLeft(dialog), dialog->size());
    // QRect::center() works from the last pixel inside the rectangle: a dialog 400 wide at x = 100
    // has its centre at 299, not 300. The tolerance of one absorbs this.
    QVERIFY2(qAbs(dialogRect.center().x() - penTop.x()) <= 1, qPrintable(QString::number(dialogRect.center().x())));
    QVERIFY(qAbs(dialogRect.top() + dialog->height() - (penTop.y() - 20)) <= 1);
    click(pen);
    QVERIFY(!dialog->isVisible());
}

void PanelManagerTest::theEraserButtonOpensAndClosesTheEraserPanelAboveIt()
{
    auto window = WindowFixture::shownWindow();
    CheckStatusButton *eraser = window->centralToolBar()->btnErase;
    click(eraser);
    QVERIFY(eraser->IsCheck());
    // Choosing the eraser must leave the select tool unchecked, as the tools exclude each other.
    QVERIFY(!window->centralToolBar()->btnSelect->IsCheck());
    click(eraser);
    ErasePanel *panel = window->erasePanel();
    QVERIFY(panel->isVisible());
    const QPoint eraserTop = eraser->mapToGlobal(QPoint(eraser->width() / 2, 0));
    const QPoint panelTopLeft = globalTopLeft(panel);
    // Both halves are integer divisions and can each lose half a pixel, hence the tolerance. The
    // vertical check needs none, because it halves nothing.
    QVERIFY(qAbs(panelTopLeft.x() + panel->width() / 2 - eraserTop.x()) <= 1);
    QCOMPARE(panelTopLeft.y() + panel->height(), eraserTop.y() - 20);
    click(eraser);
    QVERIFY(!panel->isVisible());
}

void PanelManagerTest::theMoreButtonSelectsAndTogglesTheToolPanel()
{
    auto window = WindowFixture::shownWindow();
    MainMenuPanel *bar = window->centralToolBar();
    // The pen is chosen first so that the switch to the select tool, made by the more button, can
    // be seen.
    click(bar->btnPen);
    QVERIFY(bar->btnPen->IsCheck());
    click(bar->btnMore);
    QVERIFY(window->moreToolsPanel()->isVisible());
    QVERIFY(bar->btnSelect->IsCheck());
    QVERIFY(!bar->btnPen->IsCheck());
    QVERIFY(!bar->btnErase->IsCheck());
    QVERIFY(bar->btnMore->m_hovered);
    const QPoint moreTop = bar->btnMore->mapToGlobal(QPoint(bar->btnMore->width() / 2, 0));
    QWidget *panel = window->moreToolsPanel();
    // The gap is 15 pixels here, against 20 for the pen dialog and the eraser panel.
    QCOMPARE(globalTopLeft(panel).y() + panel->height(), moreTop.y() - 15);
    // A second and a third click close and reopen it, once each.
    click(bar->btnMore);
    QVERIFY(!panel->isVisible());
    QVERIFY(!bar->btnMore->m_hovered);
    click(bar->btnMore);
    QVERIFY(panel->isVisible());
    click(bar->btnMore);
    QVERIFY(!panel->isVisible());
}

void PanelManagerTest::theShapeEntryPutsThePickerInThePanelsPlace()
{
    auto window = WindowFixture::shownWindow();
    click(window->centralToolBar()->btnMore);
    MainToolPanel *tools = window->moreToolsPanel();
    // Taken before the signal, while the tool panel is still open in its place. This point and the
    // picker's position below are parent-relative, so the comparison holds only while both have
    // the same parent origin.
    const QPointF bottomCentre(tools->x() + tools->width() * 0.5, tools->y() + tools->height());
    // Emitting the panel's signal takes the place of a click on its shape entry, so this covers
    // the manager's response and not the entry itself.
    emit tools->signal_ShapeTool();
    ShapeToolDialog *shapes = window->viewManager()->shapeDialog();
    QVERIFY(!tools->isVisible());
    QVERIFY(shapes->isVisible());
    QVERIFY(qAbs(shapes->x() + shapes->width() / 2.0 - bottomCentre.x()) <= 1);
    QCOMPARE(shapes->y() + shapes->height(), int(bottomCentre.y()));
    emit shapes->signal_backToMoreTool();
    QVERIFY(tools->isVisible());
    QVERIFY(!shapes->isVisible());
}

void PanelManagerTest::thePageNumberTogglesThePagePanelAboveThePageBar()
{
    auto window = WindowFixture::shownWindow();
    RightMenuPanelToolBar *pageBar = window->pageBar();
    click(pageBar->btnPageNumber);
    PagePanel *panel = window->pagePanel();
    QVERIFY(panel->isVisible());
    // The right edges line up and the panel's bottom touches the bar's top, with no gap. Anchoring
    // by these edges keeps the check independent of the panel's size.
    QCOMPARE(panel->x() + panel->width(), pageBar->x() + pageBar->width());
    QCOMPARE(panel->y() + panel->height(), pageBar->y());
    click(pageBar->btnPageNumber);
    QVERIFY(!panel->isVisible());
}

void PanelManagerTest::theExportPanelOpensBesideTheMenuOnEitherSide()
{
    auto window = WindowFixture::shownWindow();
    // Both passes use the same window; the second one first moves the menus to the right with the
    // switch.
    for (bool menusLeft : {true, false}) {
        if (!menusLeft)
            click(window->viewManager()->leftSwitch());
        click(window->leftToolBar()->btnMenu);
        LeftMenuPanel *menu = window->mainMenu();
        QVERIFY(menu->isVisible());
        click(menu->btnExport);
        ExportPanel *exports = window->exportPanel();
        QVERIFY(exports->isVisible());
        // The panel opens towards the middle of the screen, 5 pixels from the menu. A menu at x =
        // 100 and 200 wide puts it at 305; a menu at 1500 with a panel 300 wide puts it at 1195.
        const int x = menusLeft ? menu->x() + menu->width() + 5 : menu->x() - exports->width() - 5;
        // The panel's vertical middle lies 82 pixels below the menu's top. With the menu at y =
        // 600 and a panel 301 high, 682 - 150.5 = 531.5 is cut to 531.
        QCOMPARE(exports->pos(), QPoint(x, int(82 + menu->y() - exports->height() * 0.5)));
        // The export panel stays when the others close.
        window->viewManager()->hidePanel(nullptr);
        QVERIFY(exports->isVisible());
        // hidePanel() does not close it, so it is hidden by hand; otherwise the second pass could
        // find it still visible from the first.
        exports->hide();
    }
}

void PanelManagerTest::theAboutBoxCoversTheWindowUntilItsCloseButton()
{
    auto window = WindowFixture::shownWindow();
    click(window->leftToolBar()->btnMenu);
    click(window->mainMenu()->btnAbout);
    AboutUs *about = window->viewManager()->aboutBox();
    QVERIFY(about->isVisible());
    QVERIFY(!window->mainMenu()->isVisible());
    QCOMPARE(about->geometry(), window->rect());
    // childAt() returns the topmost child at a point, so this proves that the box lies above the
    // bars' window content there and that none of its own children covers that spot.
    QCOMPARE(window->childAt(window->width() / 2, 10), about);
    window->viewManager()->hidePanel(nullptr);
    QVERIFY(about->isVisible());
    // The search gives no name and takes the first button of this type under the message widget,
    // so adding another one there could change which is clicked.
    auto *close = about->msgWidget()->findChild<PushButton_Basic *>();
    QVERIFY(close);
    click(close);
    QVERIFY(!about->isVisible());
    // The entry shows the same box again.
    click(window->leftToolBar()->btnMenu);
    click(window->mainMenu()->btnAbout);
    QCOMPARE(window->viewManager()->aboutBox(), about);
    QVERIFY(about->isVisible());
}

void PanelManagerTest::theUserButtonAsksForALoginOnlyWithoutACoursewareUser()
{
    auto window = WindowFixture::shownWindow();
    QSignalSpy login(window.get(), &MainPlayWindow::login);
    // The menu is opened first so that the click on the user button can be seen to close it.
    click(window->leftToolBar()->btnMenu);
    click(window->leftToolBar()->btnUser);
    QCOMPARE(login.count(), 1);
    QVERIFY(!window->mainMenu()->isVisible());
    window->setIsUser(true);
    click(window->leftToolBar()->btnUser);
    // The spy counts from its creation, so a total still at 1 means that the second click asked
    // for nothing.
    QCOMPARE(login.count(), 1);
}

void PanelManagerTest::sideSwitchesCloseThePopups()
{
    auto window = WindowFixture::shownWindow();
    click(window->centralToolBar()->btnMore);
    QVERIFY(window->moreToolsPanel()->isVisible());
    click(window->viewManager()->rightSwitch());
    QVERIFY(!window->viewManager()->menusOnTheLeft());
    QVERIFY(openPopups(*window).isEmpty());
    // Opens a pop-up again, so that the switch back to the left also has something to close.
    click(window->pageBar()->btnPageNumber);
    click(window->viewManager()->leftSwitch());
    QVERIFY(window->viewManager()->menusOnTheLeft());
    QVERIFY(openPopups(*window).isEmpty());
}

TAVLO_TEST_CLASS(PanelManagerTest);

#include "tst_PanelManager.moc"
