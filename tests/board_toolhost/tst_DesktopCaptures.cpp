// The two tools that take the board window off the screen: the screenshot
// tool and the overlay board, and the pictures they bring back.
#include "ToolHostFixture.h"

#include "TestRegistry.h"
#include "window/PluginManager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ToolHost;

namespace {

// The tests look for this colour again in the manager's pixmap, so a matching pixel shows that the
// picture really came from the capture call.
const QColor Captured(0xC6, 0x28, 0x28);

// Plays the tool's part by calling its root's method by name, so the test needs no header of the
// plug-in. False means that no invokable method fits the name and argument types; true says only
// that the call was made, not that a picture arrived.
bool capture(QObject *root, QSize const &size)
{
    return QMetaObject::invokeMethod(root, "capture", Q_ARG(QColor, Captured), Q_ARG(QSize, size));
}

// Both halves are needed: a hidden widget can keep its full-screen state, and a visible one may
// have come back at normal size.
bool shownFullScreen(QWidget &window)
{
    return window.isVisible() && window.isFullScreen();
}

} // namespace

// Each test builds its own folder and board, opens a tool through the manager, then acts as the
// tool by invoking methods on its root. What comes back is read from the manager's pixmap, its
// newPixmap signal and the journal of plug-in calls.
class DesktopCapturesTest : public QObject
{
    Q_OBJECT

private slots:
    void screenShotToolLeavesTheBoardForTheDesktopAndBringsItBack()
    {
        ToolFolder folder;
        Board board(folder);
        // The spy has to exist before the capture, as it records only signals emitted after its
        // construction.
        QSignalSpy pictures(&board.manager(), &PluginManager::newPixmap);
        QObject *tool = board.root(Tool::ScreenShot);

        board.manager().showScreenShot();
        QWidget *toolWindow = board.toolWindow(Tool::ScreenShot);
        QVERIFY(toolWindow);
        QCOMPARE(toolWindow->parentWidget(), &board.window());
        // On the 1920 x 1080 board the expected corner is x = (1920 - 560) / 2 = 680 and y = 1080
        // - 100 - 90 = 890.
        QVERIFY(toolWindow->isVisible());
        // 560 x 90, centred, 100 above the bottom.
        QCOMPARE(toolWindow->pos(), QPoint(680, 890));
        QCOMPARE(board.popupCloses(), 1);

        // Read while the tool is still a child of the board: pos() is relative to the parent now
        // but to the screen once the tool is a window of its own. Comparing the two shows that it
        // does not jump.
        const QPoint onScreen = toolWindow->mapToGlobal(QPoint(0, 0));
        QVERIFY(QMetaObject::invokeMethod(tool, "showDesktop", Q_ARG(bool, false)));
        QVERIFY(board.window().isHidden());
        // A child widget disappears with its parent, so the tool must be a top-level window to
        // stay visible while the board is hidden.
        QVERIFY(toolWindow->isWindow());
        QVERIFY(toolWindow->isVisible());
        QCOMPARE(toolWindow->pos(), onScreen);

        // The capture alone brings the board back and makes the tool its child again; there is no
        // showDesktop(true) in between.
        QVERIFY(capture(tool, QSize(300, 200)));
        QCOMPARE(pictures.count(), 1);
        QCOMPARE(board.manager().getScreenShotPixmap().size(), QSize(300, 200));
        QCOMPARE(board.manager().getScreenShotPixmap().toImage().pixelColor(150, 100), Captured);
        QVERIFY(shownFullScreen(board.window()));
        QCOMPARE(toolWindow->parentWidget(), &board.window());

        // A second press while the tool exists only closes the pop-ups.
        board.manager().showScreenShot();
        QCOMPARE(journal(QStringLiteral("ScreenShot.createWidget")).size(), 1);
        QCOMPARE(board.popupCloses(), 2);
    }

    // Two ways back without a picture: the tool asks for the board again, or its window is
    // destroyed while the board is hidden.
    void screenShotToolDoneOrGoneShowsTheBoard()
    {
        ToolFolder folder;
        Board board(folder);
        QObject *tool = board.root(Tool::ScreenShot);

        board.manager().showScreenShot();
        QPointer<QWidget> toolWindow = board.toolWindow(Tool::ScreenShot);
        QVERIFY(QMetaObject::invokeMethod(tool, "showDesktop", Q_ARG(bool, false)));
        QVERIFY(QMetaObject::invokeMethod(tool, "showDesktop", Q_ARG(bool, true)));
        QVERIFY(shownFullScreen(board.window()));
        QCOMPARE(toolWindow->parentWidget(), &board.window());

        QVERIFY(QMetaObject::invokeMethod(tool, "showDesktop", Q_ARG(bool, false)));
        QVERIFY(board.window().isHidden());
        // With the board hidden and the tool gone, nothing would be left on screen unless the
        // manager reacts to the window's destruction.
        delete toolWindow;
        QVERIFY(shownFullScreen(board.window()));

        // Forgotten with its end: the next press makes a new one.
        board.manager().showScreenShot();
        QCOMPARE(journal(QStringLiteral("ScreenShot.createWidget")).size(), 2);
    }

    // The tool writes its captures into the manager: its window, even one
    // that left the board window for the desktop, ends with the manager.
    void screenShotWindowEndsWithItsManager()
    {
        ToolFolder folder;
        Board board(folder);
        QObject *tool = board.root(Tool::ScreenShot);
        board.manager().showScreenShot();
        QPointer<QWidget> toolWindow = board.toolWindow(Tool::ScreenShot);
        QVERIFY(QMetaObject::invokeMethod(tool, "showDesktop", Q_ARG(bool, false)));
        // As a top-level window the tool is no longer deleted along with the board window's
        // children, so the null pointer below is owed to the manager's end.
        QVERIFY(toolWindow->isWindow());

        board.dropManager();
        QVERIFY(toolWindow.isNull());
        // The root outlives the manager, so the call still gets through; the journal then shows
        // that it found no window.
        QVERIFY(capture(tool, QSize(10, 10)));
        QCOMPARE(journal(QStringLiteral("ScreenShot.capture")), QStringList{"ScreenShot.capture without window"});
    }

    void overlayBoardTakesTheScreenAndGivesItBack()
    {
        ToolFolder folder;
        Board board(folder);
        QSignalSpy pictures(&board.manager(), &PluginManager::newPixmap);
        QObject *lumbo = board.root(Tool::Lumbo);

        board.manager().showLumbo();
        QVERIFY(board.window().isHidden());
        // The order counts: the root is made on loading, the window only on the press and without
        // a parent, so that hiding the board does not hide it too.
        QCOMPARE(journal(QStringLiteral("Lumbo.")),
                 (QStringList{"Lumbo.created", "Lumbo.createWidget(no parent)", "Lumbo.showLumbo"}));
        QCOMPARE(board.popupCloses(), 1);
        QVERIFY(board.toolWindow(Tool::Lumbo)->isVisible());

        // Closing without a capture must return the board but emit no picture.
        QVERIFY(QMetaObject::invokeMethod(lumbo, "close"));
        QVERIFY(shownFullScreen(board.window()));
        QCOMPARE(pictures.count(), 0);

        board.manager().showLumbo();
        QVERIFY(board.window().isHidden());
        QVERIFY(capture(lumbo, QSize(2400, 1300)));
        QVERIFY(shownFullScreen(board.window()));
        QCOMPARE(pictures.count(), 1);
        QCOMPARE(board.manager().getScreenShotPixmap().size(), QSize(2400, 1300));
        // The point (2000, 1200) lies outside 1920 x 1080, so a picture cut to the board's size
        // would fail here.
        QCOMPARE(board.manager().getScreenShotPixmap().toImage().pixelColor(2000, 1200), Captured);
    }

    // Roots live for the process while board windows come and go: only the
    // live window's manager answers them, once.
    void onlyTheLiveManagerAnswersTheRoots()
    {
        ToolFolder folder;
        {
            // The inner scope destroys the first board, with both tools still open, before the
            // second one is made from the same folder.
            Board first(folder);
            first.manager().showLumbo();
            first.manager().showScreenShot();
        }
        Board second(folder);
        QSignalSpy pictures(&second.manager(), &PluginManager::newPixmap);

        second.manager().showLumbo();
        QVERIFY(capture(second.root(Tool::Lumbo), QSize(64, 48)));
        // Exactly 1: a root connected twice to the live manager would give 2. The spy keeps
        // counting, so the second tool's capture below brings it to 2.
        QCOMPARE(pictures.count(), 1);
        QVERIFY(shownFullScreen(second.window()));

        second.manager().showScreenShot();
        QVERIFY(capture(second.root(Tool::ScreenShot), QSize(32, 24)));
        QCOMPARE(pictures.count(), 2);
        QCOMPARE(second.manager().getScreenShotPixmap().size(), QSize(32, 24));
    }
};

TAVLO_TEST_CLASS(DesktopCapturesTest);
#include "tst_DesktopCaptures.moc"
