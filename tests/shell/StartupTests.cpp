// Start-up: the installer folder, the screen and sizes, plug-in loading and wiring.
#include "MainWindow.h"
#include "ScreenLocator.h"
#include "ShellFixture.h"
#include "StandInJournal.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QQmlContext>
#include <QQuickWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <dlfcn.h>

using namespace ShellFixture;

namespace {

bool isLoadedInProcess(const QString &library)
{
    // RTLD_NOLOAD gives a handle only when the library is already in the process, so asking does
    // not itself load it.
    void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    // A successful dlopen adds a reference even with RTLD_NOLOAD; it is given back so that the
    // check leaves the count unchanged.
    dlclose(handle);
    return true;
}

} // namespace

// Each test makes its folder and shell as locals, folder first, so the shell is destroyed before
// the links it loaded from. Most checks compare the journal, which makeShell() empties just before
// the window is built, so it holds the start-up calls from the first one on.
class StartupTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing has loaded the lesson-preparation stand-in yet.
    void missingOrForeignBoardWarnsAndWiresNothing_data()
    {
        QTest::addColumn<bool>("foreign");
        QTest::newRow("no libOskel.so") << false;
        QTest::newRow("libOskel.so of another kind") << true;
    }

    void missingOrForeignBoardWarnsAndWiresNothing()
    {
        QFETCH(bool, foreign);
        // Dorvan is linked although the board is not, so its absence from the process below shows
        // that the shell declined to load it, not that the file was missing.
        PluginFolder folder({Part::Selvik, Part::Nubra, Part::Dorvan});
        if (foreign)
            folder.addForeign(Part::Oskel, Part::Login);
        // The warning comes up while the window is being constructed, so the catcher must already
        // be polling or makeShell() would not return.
        MessageBoxCatcher catcher;
        auto shell = makeShell(folder);

        QVERIFY(!shell->boardLoaded());
        QCOMPARE(catcher.boxes().size(), 1);
        const QString box = catcher.boxes().first();
        // The catcher joins title and text with a bar, so a leading bar means that the box has an
        // empty title.
        const QString expectedStart =
            QStringLiteral("|m_oskel is nullpth") + QCoreApplication::applicationFilePath() + QStringLiteral(" err=");
        QVERIFY2(box.startsWith(expectedStart), qPrintable(box));
        // The loader's wording differs between the two rows, so the test asks only that some text
        // follows.
        QVERIFY2(box.size() > expectedStart.size(), "the loader's error text follows");

        // Nothing of the wiring happened.
        QVERIFY(journal(QStringLiteral("Selvik.setVersion")).isEmpty());
        QVERIFY(journal(QStringLiteral("Oskel.Init")).isEmpty());
        QCOMPARE(shell->findChild<QTabWidget *>(QStringLiteral("tabWidget_2"))->count(), 0);
        QVERIFY(!isLoadedInProcess(standInLibrary(Part::Dorvan)));
        QVERIFY(journal(QStringLiteral("Dorvan.")).isEmpty());
        QVERIFY(!shell->isVisible());
    }

    void boardAloneIsOpenedOnceAndTheShellStaysHidden()
    {
        PluginFolder folder({Part::Oskel});
        MessageBoxCatcher catcher;
        auto shell = makeShell(folder);

        QVERIFY(shell->boardLoaded());
        QVERIFY(catcher.boxes().isEmpty());
        const QStringList expected = {QStringLiteral("Oskel.Init(0,0 1920x1080)"), QStringLiteral("Oskel.ShowBoard()"),
                                      QStringLiteral("Oskel.LoadFile()")};
        // The filter drops entries such as Oskel.created and keeps the three driving calls, so the
        // list proves their order and that each was made once.
        QCOMPARE(journal(QStringLiteral("Oskel.")).filter(QRegularExpression("Init|ShowBoard|LoadFile")), expected);
        QVERIFY(!shell->isVisible());

        // Frameless, sized for the 1920 screen, no home page without the cloud space.
        QVERIFY(shell->windowFlags() & Qt::FramelessWindowHint);
        // Being frameless is not enough here: the title bar hint must be absent too.
        QVERIFY(!(shell->windowFlags() & Qt::WindowTitleHint));
        QCOMPARE(shell->size(), QSize(1457, 826));
        QCOMPARE(shell->centralWidget()->minimumSize(), QSize(880, 540));
        QCOMPARE(shell->findChild<QQuickWidget *>(QStringLiteral("quickWidget_titlebar"))->height(), 32);
        auto *home = shell->findChild<QTabWidget *>(QStringLiteral("tabWidget_2"));
        // The home page comes from the cloud space, which this folder does not link, so the tab
        // widget stays empty.
        QCOMPARE(home->count(), 0);
        QVERIFY(home->tabBar()->isHidden());
        QVERIFY(shell->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabBar()->isHidden());
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void everyPluginIsLoadedInOrderAndWired()
    {
        PluginFolder folder(allParts());
        auto shell = makeShell(folder);

        // With the board present, lesson preparation is loaded too.
        QVERIFY(isLoadedInProcess(standInLibrary(Part::Dorvan)));
        QVERIFY(qobject_cast<QObject *>(root(folder, Part::Dorvan)));

        // Loaded one after the other (lesson preparation only after the board),
        // then the board is driven. What only the shell's window shows waits.
        const QStringList expected = {QStringLiteral("Login.created"),
                                      QStringLiteral("Oskel.created"),
                                      QStringLiteral("Dorvan.created"),
                                      QStringLiteral("ShellAtInit bars=missing ratio=0 installPack=gone"),
                                      QStringLiteral("Oskel.Init(0,0 1920x1080)"),
                                      QStringLiteral("Oskel.ShowBoard()"),
                                      QStringLiteral("Oskel.LoadFile()")};
        // The whole journal is compared, not just its beginning, so one extra call at start-up
        // fails the test. It also shows that Selvik and Nubra are not created before a login.
        QCOMPARE(journal(), expected);
        auto *home = shell->findChild<QTabWidget *>(QStringLiteral("tabWidget_2"));
        QCOMPARE(home->count(), 0);

        // The first login loads the bars, the personal centre and the cloud
        // space, wired, before the token reaches them.
        StandInJournal::clear();
        emitSignal(root(folder, Part::Login), "login", QStringLiteral("tok-1"));
        const QStringList firstLogin = {QStringLiteral("Selvik.created"),
                                        QStringLiteral("Nubra.created"),
                                        QStringLiteral("Selvik.setVersionCode(200000)"),
                                        QStringLiteral("Selvik.setVersionName(V2.0.1)"),
                                        QStringLiteral("Oskel.CloseBoard()"),
                                        QStringLiteral("Selvik.setToken(tok-1)"),
                                        QStringLiteral("Nubra.setToken(tok-1)")};
        // The leading seven entries show that both plug-ins are created and wired before they get
        // the token; calls made after that are left open.
        QCOMPARE(journal().mid(0, firstLogin.size()), firstLogin);
        for (const char *bar : {"quickWidget_sidebar", "quickWidget_titlebar"}) {
            auto *view = shell->findChild<QQuickWidget *>(QLatin1String(bar));
            QVERIFY2(view->rootObject(), bar);
            // The ratio reaches the bars as a context property, and on the 1920 screen it is
            // exactly 1.
            QCOMPARE(view->rootContext()->contextProperty(QStringLiteral("$ratio")).toDouble(), 1.0);
        }
        QCOMPARE(home->count(), 1);
        // root() gives the same object the shell holds, so this proves that the page is the
        // plug-in's own widget and not a second one.
        QCOMPARE(home->widget(0), qobject_cast<QWidget *>(root(folder, Part::Nubra)));
        QCOMPARE(home->tabText(0), QString());
        QCOMPARE(home->styleSheet(), QStringLiteral("QTabWidget{ border: none; background-color: transparent; }"));

        // Wired once: a later login and showing the window load nothing again.
        emitSignal(root(folder, Part::Selvik), "logout");
        StandInJournal::clear();
        emitSignal(root(folder, Part::Login), "login", QStringLiteral("tok-2"));
        shell->show();
        // Both lists are joined so that one comparison covers the two plug-ins; a second creation
        // of either would show up here.
        QCOMPARE(journal(QStringLiteral("Selvik.created")) + journal(QStringLiteral("Nubra.created")), QStringList());
        QCOMPARE(journal(QStringLiteral("Selvik.setToken")), QStringList{"Selvik.setToken(tok-2)"});
        QCOMPARE(home->count(), 1);
    }

    // Showing the shell's window without a login (never done by the shell
    // itself) still finds its bars and its home page.
    void showingTheWindowLoadsWhatItShows()
    {
        PluginFolder folder(allParts());
        auto shell = makeShell(folder);
        // No login signal is sent, so the loading checked below can come only from the window
        // being shown.
        shell->show();
        QCOMPARE(journal(QStringLiteral("Selvik.created")), QStringList{"Selvik.created"});
        QVERIFY(shell->findChild<QQuickWidget *>(QStringLiteral("quickWidget_sidebar"))->rootObject());
        QCOMPARE(shell->findChild<QTabWidget *>(QStringLiteral("tabWidget_2"))->count(), 1);
    }

    void installPackIsClearedBeforeThePluginsAreDriven()
    {
        // The test writes into the application's data folder and has the shell delete from it, so
        // it must stop here unless the home is a throw-away one.
        QVERIFY2(TestSupport::homeIsIsolated(), "needs a throw-away home");
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The nested folder makes sure that clearing is recursive, while the temp folder and
        // installPack.txt, whose name merely begins alike, must survive.
        QVERIFY(QDir().mkpath(data + "/installPack/old/deeper"));
        QVERIFY(QDir().mkpath(data + "/temp/cache"));
        for (const QString &file : {data + "/installPack/setup.deb", data + "/installPack/old/deeper/part",
                                    data + "/temp/cache/courseware.oxlf", data + "/installPack.txt"}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }

        PluginFolder folder({Part::Oskel});
        auto shell = makeShell(folder);

        // Cleared before the board is driven (the bars load with the shell's window).
        QCOMPARE(journal(QStringLiteral("ShellAtInit")),
                 QStringList{"ShellAtInit bars=missing ratio=0 installPack=gone"});
        QVERIFY(!QFileInfo::exists(data + "/installPack"));
        QVERIFY(QFileInfo::exists(data + "/temp/cache/courseware.oxlf"));
        QVERIFY(QFileInfo::exists(data + "/installPack.txt"));
    }

    void screenUnderThePointerGivesTheRectangle_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("expected");
        const QRect left(0, 0, 1920, 1080);
        const QRect right(1920, 0, 1280, 720);
        // This rectangle lies outside both screens and equals neither, so getting it back can only
        // mean that the fallback was taken.
        const QRect primary(-1, -1, 1, 1);
        QTest::newRow("left screen") << QPoint(100, 100) << left;
        QTest::newRow("right screen, not the primary") << QPoint(2000, 10) << right;
        // A rectangle 1920 wide that starts at 0 ends at column 1919, so x = 1919 is still the
        // left screen and x = 1920 is already the right one.
        QTest::newRow("right edge of the left screen") << QPoint(1919, 1079) << left;
        QTest::newRow("first column of the right screen") << QPoint(1920, 0) << right;
        // x = 2500 falls within the right screen's columns 1920 to 3199, but y = 900 is below its
        // last row, 719, so no screen contains the point.
        QTest::newRow("on no screen: the primary") << QPoint(2500, 900) << primary;
    }

    void screenUnderThePointerGivesTheRectangle()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, expected);
        const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720)};
        // The screens are passed in as plain rectangles, so the choice is tested without needing
        // two real monitors.
        QCOMPARE(ScreenLocator::screenAt(screens, pointer, QRect(-1, -1, 1, 1)), expected);
    }

    // The test's shell is already destroyed when this runs; waiting keeps its leftover tasks out
    // of the next test.
    void cleanup() { waitForPool(); }
};

TAVLO_TEST_CLASS_FIRST(StartupTests);

#include "StartupTests.moc"
