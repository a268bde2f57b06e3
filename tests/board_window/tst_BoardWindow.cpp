// The board window as a whole: what a fresh window shows, its exit entry,
// the tool state it registers with, and what it takes with it when it goes.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/SizeControl.h"
#include "input/UIManager.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/ViewManager.h"

#include <QGraphicsView>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using WindowFixture::click;

// Checks the board window from outside, through its pixels, button states, signals and the
// UIManager singleton. Each test builds its own window with WindowFixture::shownWindow(), but the
// singleton is shared, so pen style and eraser size set in one test are still there when the next
// window is made. Objects expected to vanish or survive are watched through QPointer, which reads
// null once its object is destroyed.
class BoardWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void aFreshWindowShowsTheFirstBackgroundWithSelectOn();
    void theExitEntryHidesTheWindowAndKeepsIt();
    void aNewWindowResetsThePenButKeepsTheEraserSize();
    void theWindowTakesItsPanelManagerWithIt();
};

void BoardWindowTest::aFreshWindowShowsTheFirstBackgroundWithSelectOn()
{
    auto window = WindowFixture::shownWindow();
    QCOMPARE(window->geometry(), QRect(0, 0, 1920, 1080));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->centralToolBar()->btnSelect->IsCheck());
    QVERIFY(!window->centralToolBar()->btnPen->IsCheck());
    const QImage board = window->grab().toImage();
    // Away from every bar: the page background.
    QCOMPARE(board.pixelColor(960, 300), QColor("#eeaaaa"));
    QCOMPARE(board.pixelColor(100, 100), QColor("#eeaaaa"));
}

void BoardWindowTest::theExitEntryHidesTheWindowAndKeepsIt()
{
    auto window = WindowFixture::shownWindow();
    QSignalSpy exit(window.get(), &MainPlayWindow::exitBoard);
    // Tells hiding from deletion: a window deleted on exit would null this pointer, while a plain
    // copy of the address would show nothing.
    QPointer<MainPlayWindow> alive = window.get();
    click(window->leftToolBar()->btnMenu);
    click(window->mainMenu()->btnExit);
    QCOMPARE(exit.count(), 1);
    QVERIFY(!window->isVisible());
    QVERIFY(alive);
}

void BoardWindowTest::aNewWindowResetsThePenButKeepsTheEraserSize()
{
    UIManager *tools = UIManager::GetInstance();
    // Kind and colour differ from the values expected below, so a window that left the pen alone
    // would fail the test.
    DrawPenStyle odd;
    odd.penKind = PenKind::Texture;
    odd.color = Qt::green;
    odd.width = 31;
    UIManager::writePenStyle(odd);
    // Set before the window is made: the same 300 x 450 must be read back afterwards.
    tools->setEraseSize(QSize(300, 450));
    auto window = WindowFixture::shownWindow();
    QCOMPARE(tools->penStyle.penKind, int(PenKind::Smart));
    QCOMPARE(tools->penStyle.color, QColor("#E31C2D"));
    QCOMPARE(tools->penStyle.width, SizeControl::getInstance()->getNewSize(5));
    QCOMPARE(tools->eraseSize, QSize(300, 450));
    QCOMPARE(tools->viewManager.data(), window->viewManager());
}

void BoardWindowTest::theWindowTakesItsPanelManagerWithIt()
{
    auto window = WindowFixture::shownWindow();
    QPointer<ViewManager> manager = window->viewManager();
    QPointer<QMainWindow> videoHost = manager->videoHost();
    QVERIFY(videoHost);
    // Destroys the window here instead of at the end of the scope, so the pointers taken above can
    // be checked afterwards.
    window.reset();
    QVERIFY(!manager);
    QVERIFY(!videoHost);
    // The singleton outlives the window, so its pointer must have gone null before the two calls
    // below. They have no check of their own; the test only needs them to return.
    QVERIFY(!UIManager::GetInstance()->viewManager);
    // Reaches nothing and does nothing.
    UIManager::GetInstance()->hideAllPanel();
    UIManager::GetInstance()->addBtnHidePanel();
}

TAVLO_TEST_CLASS(BoardWindowTest);

#include "tst_BoardWindow.moc"
