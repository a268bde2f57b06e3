// The board plug-in's root through RaduvadiDuvodInterface alone, as the
// shell drives it: one window at a time, the user flag, name and avatar.
#include "BoardPluginKit.h"

#include "RaduvadiDuvodInterface.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace BoardPluginKit;

namespace {

const QRect Screen(0, 0, 1920, 1080);

// Opens the main menu and takes its exit entry.
void exitThroughTheMenu(QWidget *window)
{
    click(button(window, QStringLiteral("菜单")));
    // The exit entry has one label for a plain board and another for a courseware user, so the
    // second is tried when the first is not there.
    QAbstractButton *exit = button(window, QStringLiteral("退出"));
    if (!exit)
        exit = button(window, QStringLiteral("返回备课"));
    QVERIFY(exit);
    click(exit);
}

// Red left quarter, green middle, blue right quarter.
QPixmap wideAvatar()
{
    // Four times as wide as high: a square cut from the middle would cover columns 150 to 249,
    // which are all green.
    QPixmap avatar(400, 100);
    avatar.fill(Qt::green);
    QPainter painter(&avatar);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    painter.fillRect(300, 0, 100, 100, Qt::blue);
    return avatar;
}

// One pixel of exactly this colour is enough; blended pixels at the edge of two bands do not
// count.
bool shows(QImage const &image, QColor const &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

// The plug-in's root outlives a single test, so the tests share it: init() sets its rectangle anew
// and cleanup() closes the window a test left behind.
class PluginRootTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theBoardIsOneRootCastByItsIdentifier();
    void loadFileBeforeShowBoardChangesNothing();
    void showBoardTwiceShowsOneFullScreenWindowAtTheCorner();
    void theUserFlagFollowsTheLastLoadFile_data();
    void theUserFlagFollowsTheLastLoadFile();
    void anEmptyPathClearsTheNameOnTheUserButton();
    void userInfoBeforeAWindowShowsOnlyAfterLoadFile();
    void anyAvatarIsStretchedToTheSquare();
    void afterExitShowBoardBringsBackTheSameWindow();
    void closeBoardTwiceEndsOneWindow();
    void theShellMayCloseTheBoardWhenTheExitIsReported();
};

void PluginRootTest::init()
{
    QVERIFY2(root(), qPrintable(loader().errorString()));
    root()->Init(Screen);
}

void PluginRootTest::cleanup()
{
    // root() is null when the library did not load.
    if (root())
        root()->CloseBoard();
    QVERIFY(boardWindows().isEmpty());
}

void PluginRootTest::theBoardIsOneRootCastByItsIdentifier()
{
    const QJsonObject meta = loader().metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("RaduvadiDuvodInterface_IID"));
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("RaduvadiDuvod"));
    QObject *first = loader().instance();
    QVERIFY(qobject_cast<RaduvadiDuvodInterface *>(first));
    // A second loader for the same file must hand out the same object, so whoever loads the
    // plug-in talks to the same board.
    QPluginLoader again(loader().fileName());
    QCOMPARE(again.instance(), first);
}

void PluginRootTest::loadFileBeforeShowBoardChangesNothing()
{
    // There is no window yet, so the call must neither open one nor keep the courseware flag for
    // later, although the path is not empty.
    root()->LoadFile(QStringLiteral("/no/such/lesson.oxlf"));
    QVERIFY(boardWindows().isEmpty());
    root()->ShowBoard();
    QWidget *window = boardWindow();
    QVERIFY(window);
    // The flag stayed off: the exit reports no courseware user.
    QSignalSpy closed(root(), &RaduvadiDuvodInterface::CloseBoardSignal);
    exitThroughTheMenu(window);
    // The report may come after the click has returned, so it is awaited.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), false);
}

void PluginRootTest::showBoardTwiceShowsOneFullScreenWindowAtTheCorner()
{
    const QRect corner(0, 0, 1920, 1080);
    root()->Init(corner);
    root()->ShowBoard();
    QPointer<QWidget> first = boardWindow();
    QVERIFY(first);
    root()->ShowBoard();
    QCOMPARE(boardWindows().size(), 1);
    QCOMPARE(boardWindow(), first.data());
    // Full screen state and geometry are settled with the window system, so they are read only
    // after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(first->isVisible());
    QVERIFY(first->windowState() & Qt::WindowFullScreen);
    QCOMPARE(first->geometry(), corner);
}

// Each row is a run of LoadFile calls, of which the last decides; the two mixed rows catch a flag
// that sticks or is never set again.
void PluginRootTest::theUserFlagFollowsTheLastLoadFile_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("isUser");
    QTest::newRow("blank board") << QStringList{QString()} << false;
    QTest::newRow("courseware") << QStringList{QStringLiteral("/tmp/lesson.oxlf")} << true;
    QTest::newRow("courseware, then blank") << QStringList{QStringLiteral("/tmp/lesson.oxlf"), QString()} << false;
    QTest::newRow("blank, then courseware") << QStringList{QString(), QStringLiteral("/tmp/lesson.oxlf")} << true;
}

void PluginRootTest::theUserFlagFollowsTheLastLoadFile()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, isUser);
    // The window must come first: loadFileBeforeShowBoardChangesNothing shows that a path loaded
    // without one leaves the flag off.
    root()->ShowBoard();
    for (QString const &path : paths)
        root()->LoadFile(path);
    QWidget *window = boardWindow();
    QVERIFY(window);
    // The exit entry reads "返回备课" for a courseware user.
    QCOMPARE(button(window, QStringLiteral("返回备课")) != nullptr, isUser);
    QSignalSpy closed(root(), &RaduvadiDuvodInterface::CloseBoardSignal);
    exitThroughTheMenu(window);
    // The window is hidden when the click returns, while the report may follow later.
    QVERIFY(!window->isVisible());
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), isUser);
}

void PluginRootTest::anEmptyPathClearsTheNameOnTheUserButton()
{
    root()->ShowBoard();
    QPixmap avatar = wideAvatar();
    root()->setUserInfo(QStringLiteral("张老师"), avatar);
    QWidget *window = boardWindow();
    QVERIFY(button(window, QStringLiteral("张老师")));
    root()->LoadFile(QString());
    QVERIFY(!button(window, QStringLiteral("张老师")));
    QVERIFY(button(window, QStringLiteral("未登录")));
    // The name stays cleared for the next courseware.
    root()->LoadFile(QStringLiteral("/tmp/lesson.oxlf"));
    QVERIFY(button(window, QStringLiteral("未登录")));
}

void PluginRootTest::userInfoBeforeAWindowShowsOnlyAfterLoadFile()
{
    QPixmap avatar = wideAvatar();
    root()->setUserInfo(QStringLiteral("王老师"), avatar);
    root()->ShowBoard();
    QWidget *window = boardWindow();
    QVERIFY(window);
    // The name was taken but is not shown yet; the next LoadFile with a path brings it to the
    // button.
    QVERIFY(button(window, QStringLiteral("未登录")));
    root()->LoadFile(QStringLiteral("/tmp/lesson.oxlf"));
    QVERIFY(button(window, QStringLiteral("王老师")));
}

void PluginRootTest::anyAvatarIsStretchedToTheSquare()
{
    root()->ShowBoard();
    QVERIFY(QTest::qWaitForWindowExposed(boardWindow()));
    QPixmap avatar = wideAvatar();
    root()->setUserInfo(QStringLiteral("李老师"), avatar);
    QAbstractButton *user = button(boardWindow(), QStringLiteral("李老师"));
    QVERIFY(user);
    // Without an alpha channel each pixel reads as opaque, which the exact comparison with Qt::red
    // and the others needs.
    const QImage face = user->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Stretched, all three bands show; cropped to its middle, only green would.
    QVERIFY(shows(face, Qt::red));
    QVERIFY(shows(face, Qt::green));
    QVERIFY(shows(face, Qt::blue));
}

void PluginRootTest::afterExitShowBoardBringsBackTheSameWindow()
{
    root()->ShowBoard();
    root()->LoadFile(QString());
    // A QPointer turns null if the exit deletes the window, so the check after the exit tells
    // hiding from deleting.
    QPointer<QWidget> window = boardWindow();
    click(button(window, QStringLiteral("添加")));
    QVERIFY(button(window, QStringLiteral("2/2")));
    exitThroughTheMenu(window);
    QVERIFY(window && !window->isVisible());
    root()->ShowBoard();
    QCOMPARE(boardWindow(), window.data());
    QVERIFY(window->isVisible());
    // Its pages and its undo history are still there.
    QVERIFY(button(window, QStringLiteral("2/2")));
    QAbstractButton *undo = button(window, QStringLiteral("撤销"));
    QVERIFY(undo && undo->isEnabled());
    // Undo takes back the page that was added before the exit, from 2 pages to 1.
    click(undo);
    QVERIFY(button(window, QStringLiteral("1/1")));
}

void PluginRootTest::closeBoardTwiceEndsOneWindow()
{
    root()->ShowBoard();
    root()->LoadFile(QString());
    QPointer<QWidget> window = boardWindow();
    QVERIFY(window);
    click(button(window, QStringLiteral("添加")));
    QVERIFY(button(window, QStringLiteral("撤销"))->isEnabled());
    root()->CloseBoard();
    // CloseBoard deletes the window before it returns, so nothing is awaited here; the second call
    // finds no window and must do nothing.
    QVERIFY(!window);
    QVERIFY(boardWindows().isEmpty());
    root()->CloseBoard();
    QVERIFY(boardWindows().isEmpty());
    // A later window is a new one, with one blank page and nothing to undo.
    root()->ShowBoard();
    root()->LoadFile(QString());
    QWidget *next = boardWindow();
    QVERIFY(next);
    QVERIFY(button(next, QStringLiteral("1/1")));
    QVERIFY(!button(next, QStringLiteral("撤销"))->isEnabled());
    QVERIFY(!button(next, QStringLiteral("恢复"))->isEnabled());
}

// The shell closes the board inside its answer to CloseBoardSignal, which
// the exit click caused: the window must not die under that click.
void PluginRootTest::theShellMayCloseTheBoardWhenTheExitIsReported()
{
    root()->ShowBoard();
    root()->LoadFile(QStringLiteral("/tmp/lesson.oxlf"));
    QPointer<QWidget> window = boardWindow();
    // The root outlives this test, so the connection is cut at the end; otherwise any later exit
    // would close the board as well.
    QMetaObject::Connection closing =
        connect(root(), &RaduvadiDuvodInterface::CloseBoardSignal, this, [] { root()->CloseBoard(); });
    exitThroughTheMenu(window);
    // Here the deletion is awaited, unlike in closeBoardTwiceEndsOneWindow, because the window may
    // live on until its click is over.
    QTRY_VERIFY(!window);
    disconnect(closing);
    QVERIFY(boardWindows().isEmpty());
}

TAVLO_TEST_CLASS(PluginRootTest);

#include "tst_PluginRoot.moc"
