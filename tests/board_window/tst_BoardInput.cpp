// The board window's bar buttons reach the board view: the teacher picks
// pen, eraser, select or a shape and writes on the page through the window;
// a press on the board closes the unpinned pop-ups.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/GraphicsItemTypes.h"
#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/dialogs/ShapeToolDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/ViewManager.h"

#include <QtTest>

using WindowFixture::click;
using WindowFixture::drag;

// Each test opens its own window, so no pen, shape or pop-up state of the window carries over.
class BoardInputTest : public QObject
{
    Q_OBJECT

private slots:
    void aFreshWindowSelects();
    void thePenWritesAStrokeThatCanBeUndone();
    void theModeButtonsSwitchTheViewsOperation();
    void aChosenShapeIsDrawnAndSelectComesBack();
    void aPressOnTheBoardClosesEveryUnpinnedPopup();
};

void BoardInputTest::aFreshWindowSelects()
{
    auto window = WindowFixture::shownWindow();
    QCOMPARE(window->view()->currentOperationType(), UOT_Select);
    QCOMPARE(UIManager::GetInstance()->currentOperation, int(UOT_Select));
}

// Follows one stroke through writing, undo and redo, checking three things along the way: the
// number of scene items, the red pixels in a screenshot and which of the two buttons is enabled.
void BoardInputTest::thePenWritesAStrokeThatCanBeUndone()
{
    auto window = WindowFixture::shownWindow();
    window->LoadFile(QString());
    MainMenuPanel *bar = window->centralToolBar();
    QVERIFY(!bar->btnUndo->isEnabled());
    click(bar->btnPen);
    QCOMPARE(window->view()->currentOperationType(), UOT_Path);
    // Counted after the pen is chosen, so that only what the drag adds makes a difference.
    const int before = window->scene()->items().size();
    drag(*window, QPoint(400, 300), QPoint(700, 420));
    QVERIFY(window->scene()->items().size() > before);
    QVERIFY(bar->btnUndo->isEnabled());
    // The stroke is red where it passed.
    const QRect passed(540, 350, 21, 26);
    // The drag falls 120 over 300 pixels, a slope of 0.4, so it crosses x 540 at y 356 and x 560
    // at y 364. Both lie within the rectangle's rows 350 to 375.
    QVERIFY(WindowFixture::showsPenRed(window->grab().toImage(), passed));

    // One undo must take back the whole stroke, although the drag arrived as many mouse moves.
    click(bar->btnUndo);
    QCOMPARE(window->scene()->items().size(), before);
    QVERIFY(!WindowFixture::showsPenRed(window->grab().toImage(), passed));
    QVERIFY(!bar->btnUndo->isEnabled());
    QVERIFY(bar->btnRedo->isEnabled());
    click(bar->btnRedo);
    QVERIFY(WindowFixture::showsPenRed(window->grab().toImage(), passed));
    QVERIFY(bar->btnUndo->isEnabled());
    QVERIFY(!bar->btnRedo->isEnabled());
}

void BoardInputTest::theModeButtonsSwitchTheViewsOperation()
{
    auto window = WindowFixture::shownWindow();
    MainMenuPanel *bar = window->centralToolBar();
    click(bar->btnPen);
    QCOMPARE(window->view()->currentOperationType(), UOT_Path);
    click(bar->btnErase);
    QCOMPARE(window->view()->currentOperationType(), UOT_Earse);
    click(bar->btnSelect);
    QCOMPARE(window->view()->currentOperationType(), UOT_Select);
    // The pen is picked again first; otherwise the view would already be selecting and the last
    // comparison would prove nothing.
    click(bar->btnPen);
    // The more button goes back to selecting.
    click(bar->btnMore);
    QCOMPARE(window->view()->currentOperationType(), UOT_Select);
}

void BoardInputTest::aChosenShapeIsDrawnAndSelectComesBack()
{
    auto window = WindowFixture::shownWindow();
    MainMenuPanel *bar = window->centralToolBar();
    click(bar->btnPen);
    click(bar->btnMore);
    // The panel's and the dialog's signals are emitted directly, which tests the window's reaction
    // to them without clicking inside either.
    emit window->moreToolsPanel()->signal_ShapeTool();
    emit window->viewManager()->shapeDialog()->startDrawShape(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
    QVERIFY(!window->viewManager()->shapeDialog()->isVisible());
    QCOMPARE(window->view()->currentOperationType(), UOT_Draw);
    const int before = window->scene()->items().size();
    drag(*window, QPoint(500, 300), QPoint(800, 500));
    QVERIFY(window->scene()->items().size() > before);
    // The comparison is retried for a while, so the return to selecting may also happen after the
    // mouse release has been handled.
    QTRY_COMPARE(window->view()->currentOperationType(), UOT_Select);
    QVERIFY(bar->btnSelect->IsCheck());
    QVERIFY(!bar->btnPen->IsCheck());
}

// Opens two pop-ups and pins one, so a single press on the board shows both outcomes: the main
// menu closes and the pen dialog stays.
void BoardInputTest::aPressOnTheBoardClosesEveryUnpinnedPopup()
{
    auto window = WindowFixture::shownWindow();
    MainMenuPanel *bar = window->centralToolBar();
    click(bar->btnPen);
    // The pen button is clicked a second time before its dialog is expected to be open.
    click(bar->btnPen);
    QVERIFY(window->penDialog()->isVisible());
    QWidget *pin = window->penDialog()->findChild<QWidget *>(QStringLiteral("pushButton_fix"));
    click(pin);
    click(window->leftToolBar()->btnMenu);
    QVERIFY(window->mainMenu()->isVisible());
    drag(*window, QPoint(900, 200), QPoint(1000, 260));
    QVERIFY(!window->mainMenu()->isVisible());
    QVERIFY(window->penDialog()->isVisible());

    click(bar->btnMore);
    QVERIFY(window->moreToolsPanel()->isVisible());
    // A plain click is tried here, after the drag above, so closing does not depend on the pointer
    // moving.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QVERIFY(!window->moreToolsPanel()->isVisible());
}

TAVLO_TEST_CLASS(BoardInputTest);

#include "tst_BoardInput.moc"
