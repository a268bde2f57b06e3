// Runs of the real program tavlo2 with stand-in plug-ins beside a copy of it,
// and with the real board.
#include "CpuTime.h"
#include "PlainCourseware.h"
#include "ShellFixture.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"
#include "TestTiming.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>

#ifdef SHELL_HAS_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

#include <cmath>

using namespace ShellFixture;

namespace {

// A copy of the program in its own folder, so that only the stand-ins placed
// beside it can be found (the program's folder is a library path).
class ProgramFolder
{
public:
    ProgramFolder()
    {
        QFile::copy(TestSupport::binaryDir() + QStringLiteral("/tavlo2"), program());
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
    }
    void place(Part asPart, Part standIn) { QFile::link(standInLibrary(standIn), m_dir.filePath(fileName(asPart))); }
    void placeReal(Part part) { QFile::link(realLibrary(part), m_dir.filePath(fileName(part))); }
    QString program() const { return m_dir.filePath(QStringLiteral("tavlo2")); }
    QString journalFile() const { return m_dir.filePath(QStringLiteral("journal.txt")); }

    // Runs the program (through launcher when given); false when it did not end in time.
    bool run(const QStringList &launcher = {})
    {
        start(launcher);
        return m_process.waitForFinished(60000);
    }
    // Sets a variable of the program's environment for the next start.
    void setEnvironment(const QString &name, const QString &value) { m_extraEnvironment.insert(name, value); }
    // Leaves a variable of this process's environment out of the program's.
    void unsetEnvironment(const QString &name) { m_unset << name; }
    void start(const QStringList &launcher = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(m_extraEnvironment);
        for (const QString &name : qAsConst(m_unset))
            environment.remove(name);
        environment.insert(QStringLiteral("TAVLO_STANDIN_JOURNAL"), journalFile());
        environment.insert(QStringLiteral("TAVLO_STANDIN_LEAVE_BOARD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("TAVLO_STANDIN_DISMISS_MODAL"), QStringLiteral("1"));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_dir.path());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList command = launcher + QStringList{program()};
        m_process.start(command.first(), command.mid(1));
    }
    // Ends a program still running, by its process id.
    void end()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool waitForEnd(int limitMs) { return m_process.waitForFinished(limitMs); }
    // The CPU time the running program has spent since its start, all its
    // threads; -1 when it runs no more.
    qint64 cpuMs() const { return TestSupport::cpuMsOf(m_process.processId()); }
    bool running() const { return m_process.state() == QProcess::Running; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QStringList journal() const
    {
        QFile file(journalFile());
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QProcessEnvironment m_extraEnvironment;
    QStringList m_unset;
};

// The blank page's colour away from the bars, and the central tool bar's
// white buttons at the bottom middle.
bool showsBlankBoard(const QImage &screen)
{
    const QColor blank(QStringLiteral("#343d45"));
    for (const QPoint &point : {QPoint(960, 300), QPoint(100, 100), QPoint(1800, 600)})
        if (screen.pixelColor(point) != blank)
            return false;
    int white = 0;
    for (int x = 760; x < 1160; ++x)
        for (int y = 1000; y < 1075; ++y)
            white += screen.pixelColor(x, y) == Qt::white;
    return white > 1000;
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A stop for a board that never shows: the program's start takes a few
// seconds of CPU time, stretched on a machine busy with other work.
constexpr qint64 BlankBoardStopMs = 60000 * TestSupport::Slowdown;

// Waits for the blank board on screen; the last grab.
QImage waitForBlankBoard(qint64 limitMs, bool *shown)
{
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    *shown = false;
    while (!*shown && clock.elapsed() < limitMs) {
        QTest::qWait(100);
        screen = grabScreen();
        *shown = showsBlankBoard(screen);
    }
    return screen;
}

int differingPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

#ifdef SHELL_HAS_XTEST
// Mouse input through the X server, as a teacher's mouse gives it.
class XTestMouse
{
public:
    XTestMouse()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~XTestMouse()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool usable() const
    {
        int event, error, major, minor;
        return m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
    }
    void moveTo(QPoint at) const
    {
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
        XFlush(m_display);
    }
    void button(bool down) const
    {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XFlush(m_display);
    }

    void click(QPoint at) const
    {
        moveTo(at);
        QTest::qWait(50);
        button(true);
        button(false);
    }

    void pressKey(KeySym key) const
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

    // Asks a top-level window to close, as a window manager does when its
    // close button is clicked.
    void closeWindow(Window window) const
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // The middle of a top-level window on the screen.
    QPoint centreOf(Window window) const
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return {};
        return QPoint(attributes.x + attributes.width / 2, attributes.y + attributes.height / 2);
    }

    // Whether the keyboard goes to `top` or one of its windows.
    bool hasFocus(Window top) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        const Window root = DefaultRootWindow(m_display);
        while (focus != 0 && focus != PointerRoot && focus != root) {
            if (focus == top)
                return true;
            Window rootOfTree = 0;
            Window parent = 0;
            Window *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_display, focus, &rootOfTree, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    }

    // The top-level windows on the screen.
    QList<Window> shownWindowIds() const
    {
        QList<Window> shown;
        Window root = DefaultRootWindow(m_display);
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, root, &root, &parent, &children, &count))
            return shown;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable)
                shown << children[i];
        }
        if (children)
            XFree(children);
        return shown;
    }

    // The names of the top-level windows on the screen.
    QStringList shownWindows() const
    {
        QStringList names;
        for (Window window : shownWindowIds()) {
            char *name = nullptr;
            if (XFetchName(m_display, window, &name) && name) {
                names << QString::fromUtf8(name);
                XFree(name);
            }
        }
        return names;
    }

private:
    Display *m_display;
};

// The board's menu button, and the last entry of its menu: 退出, or 返回备课
// with a user's courseware (on the 1920 x 1080 screen).
const QPoint MenuButton(42, 1045);
const QPoint MenuExitEntry(80, 968);
// 未登录 (the user button beside the menu), 更多 on the central bar and its
// 多媒体 entry.
const QPoint UserButton(193, 1040);
const QPoint MoreButton(1168, 1040);
const QPoint MediaEntry(1030, 794);

// Clicks `button`, then `entry` once the menu the button opens is drawn
// over it: on a loaded machine a menu may come far later than a fixed wait,
// and a click before it would fall on the board. withMenu, if given, gets
// the windows on the screen while the menu was open.
bool clickMenuEntry(const XTestMouse &pointer, QPoint button, QPoint entry, QList<Window> *withMenu = nullptr)
{
    const QRect around(entry - QPoint(4, 4), QSize(9, 9));
    const QImage before = grabScreen();
    pointer.click(button);
    if (!QTest::qWaitFor([&] { return differingPixels(before, grabScreen(), around) > 0; },
                         5000 * TestSupport::Slowdown))
        return false;
    if (withMenu)
        *withMenu = pointer.shownWindowIds();
    pointer.click(entry);
    return true;
}
#endif

} // namespace

class ProgramTests : public QObject
{
    Q_OBJECT

private slots:
    void boardAloneRunEndsWhenTheBoardIsLeft()
    {
        ProgramFolder folder;
        folder.place(Part::Oskel, Part::Oskel);
        QVERIFY(folder.run());
        QCOMPARE(folder.exitCode(), 0);
        const QStringList expected = {"Oskel.created",
                                      "ShellAtInit bars=missing ratio=0 installPack=gone",
                                      "Oskel.Init(0,0 1920x1080)",
                                      "Oskel.ShowBoard()",
                                      "Oskel.LoadFile()",
                                      "env QT_LOGGING_RULES=*.debug=true ; qt.*.debug=false",
                                      "env QT_IM_MODULE=Qt5Input",
                                      "font Microsoft YaHei",
                                      "high-dpi scaling off",
                                      "main window 1457x826 hidden"};
        QCOMPARE(folder.journal(), expected);
    }

    // The zone the program names for its own sake stays its own: a program
    // that the board starts, through QProcess or QDesktopServices, gets the
    // user's environment, TZ as the user left it.
    void programsStartedFromTheBoardGetTheUsersTimeZone_data()
    {
        QTest::addColumn<QString>("userZone"); // null: unset
        QTest::addColumn<QString>("programZone");
        QTest::addColumn<QString>("startedSee");
        QTest::newRow("TZ unset") << QString() << ":/etc/localtime"
                                  << "(unset)";
        QTest::newRow("TZ set by the user") << "Europe/Berlin"
                                            << "Europe/Berlin"
                                            << "Europe/Berlin";
        QTest::newRow("TZ set empty by the user") << ""
                                                  << ""
                                                  << "";
    }

    void programsStartedFromTheBoardGetTheUsersTimeZone()
    {
        QFETCH(QString, userZone);
        QFETCH(QString, programZone);
        QFETCH(QString, startedSee);
        QTemporaryDir programs;
        const QDir folderOfPrograms(programs.path());
        const QString opener = folderOfPrograms.filePath(QStringLiteral("xdg-open"));
        {
            QFile script(opener);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s' \"${TZ-(unset)}\" > \"${1#file://}\"\n");
        }
        QVERIFY(QFile::setPermissions(opener, QFile::permissions(opener) | QFileDevice::ExeOwner));

        ProgramFolder folder;
        folder.place(Part::Oskel, Part::Oskel);
        folder.setEnvironment(QStringLiteral("TAVLO_STANDIN_START_PROGRAMS"), programs.path());
        folder.setEnvironment(QStringLiteral("PATH"),
                              programs.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        if (userZone.isNull())
            folder.unsetEnvironment(QStringLiteral("TZ"));
        else
            folder.setEnvironment(QStringLiteral("TZ"), userZone);
        QVERIFY(folder.run());
        QCOMPARE(folder.exitCode(), 0);
        QVERIFY2(folder.journal().contains(QStringLiteral("env TZ=") + programZone),
                 qPrintable(folder.journal().join('\n')));
        const auto seen = [&](const QString &name) {
            QFile file(folderOfPrograms.filePath(name));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(nothing)");
        };
        QCOMPARE(seen(QStringLiteral("seen-by-process")), startedSee);
        QTRY_COMPARE_WITH_TIMEOUT(seen(QStringLiteral("seen-by-desktop")), startedSee, 10000);
    }

    void everyPluginPresentRunEndsCleanly()
    {
        ProgramFolder folder;
        for (Part part : allParts())
            folder.place(part, part);
        QVERIFY(folder.run());
        QCOMPARE(folder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(folder.exitCode(), 0);
        QVERIFY(folder.journal().contains("main window 1457x826 hidden"));
    }

    void smallScreenScalesEverySizeDown()
    {
        ProgramFolder folder;
        folder.place(Part::Oskel, Part::Oskel);
        QVERIFY(folder.run({QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                            QStringLiteral("-screen 0 1280x720x24 -nolisten tcp")}));
        QCOMPARE(folder.exitCode(), 0);
        const QStringList journal = folder.journal();
        QVERIFY2(journal.contains("Oskel.Init(0,0 1280x720)"), qPrintable(journal.join('\n')));
        // 1457 * 0.6667 = 971.3 and 826 * 0.6667 = 550.7: truncated, not rounded.
        QVERIFY2(journal.contains("main window 971x550 hidden"), qPrintable(journal.join('\n')));
    }

    // The program as the teacher starts it: the real board on its blank page,
    // with the central tool bar, within five seconds of the program's CPU
    // time.
    void theRealBoardShowsItsBlankPageWithinFiveSeconds()
    {
        // Five seconds in a plain build; a sanitized program starts several
        // times slower and must still show the board.
        const qint64 limit = 5000 * TestSupport::Slowdown;
        ProgramFolder folder;
        folder.placeReal(Part::Oskel);
        QElapsedTimer clock;
        clock.start();
        folder.start();
        bool shown = false;
        const QImage screen = waitForBlankBoard(BlankBoardStopMs, &shown);
        const qint64 spent = folder.cpuMs();
        const qint64 seen = clock.elapsed();
        QDir().mkpath(QStringLiteral(SHELL_SCREENSHOT_DIR));
        screen.save(QStringLiteral(SHELL_SCREENSHOT_DIR "/real-board.png"));
        folder.end();
        QVERIFY2(shown, qPrintable(QStringLiteral("no blank board after %1 ms").arg(seen)));
        qInfo("blank board on screen after %lld ms of CPU time (%lld ms wall)", spent, seen);
        QVERIFY2(spent >= 0 && spent <= limit, qPrintable(QString::number(spent)));
    }

    // Pen strokes written through the X server show on screen as the board
    // paints them: the screen after the strokes equals the board's repaint
    // of the whole screen, once a window that covered it goes away.
    void realBoardPenStrokesOnScreenMatchARepaint()
    {
#ifndef SHELL_HAS_XTEST
        QSKIP("built without libXtst: no mouse input through the X server");
#else
        XTestMouse pointer;
        if (!pointer.usable())
            QSKIP("the X server has no XTest extension");
        const QPoint penButton(810, 1020);
        const QRect writingArea(QPoint(360, 140), QPoint(1560, 940));
        ProgramFolder folder;
        folder.placeReal(Part::Oskel);
        folder.start();
        bool shown = false;
        const QImage blank = waitForBlankBoard(BlankBoardStopMs, &shown);
        QVERIFY2(shown, "no blank board");
        pointer.moveTo(penButton);
        QTest::qWait(50);
        pointer.button(true);
        pointer.button(false);
        QTest::qWait(500);
        // Waves of 40 moves, 5 ms apart, as a quick hand writes.
        for (int stroke = 0; stroke < 6; ++stroke) {
            const QPoint start(420 + stroke * 170, 300 + stroke * 90);
            for (int point = 0; point < 40; ++point) {
                pointer.moveTo(start + QPoint(point * 4, int(std::lround(20 * std::sin(point * M_PI / 10)))));
                if (point == 0)
                    pointer.button(true);
                QThread::msleep(5);
            }
            pointer.button(false);
            QTest::qWait(20);
        }
        QTest::qWait(1000);
        const QImage written = grabScreen();
        {
            QWidget cover;
            cover.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
            cover.setGeometry(QGuiApplication::primaryScreen()->geometry());
            cover.setStyleSheet(QStringLiteral("background: white"));
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            QTest::qWait(300);
            // What shows next is the board's own repaint, nothing left over.
            QCOMPARE(grabScreen().pixelColor(writingArea.center()), QColor(Qt::white));
        }
        QTest::qWait(1000);
        const QImage repainted = grabScreen();
        QDir().mkpath(QStringLiteral(SHELL_SCREENSHOT_DIR));
        written.save(QStringLiteral(SHELL_SCREENSHOT_DIR "/real-board-pen.png"));
        repainted.save(QStringLiteral(SHELL_SCREENSHOT_DIR "/real-board-pen-repainted.png"));
        folder.end();
        const int strokePixels = differingPixels(blank, written, writingArea);
        QVERIFY2(strokePixels > 2000, qPrintable(QStringLiteral("the strokes changed %1 pixels").arg(strokePixels)));
        const int differing = differingPixels(written, repainted, QRect(QPoint(0, 0), written.size()));
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ from the repaint").arg(differing)));
#endif
    }

    // 菜单 -> 退出 on the board of a fresh start (no user's courseware) ends
    // the program at once, with status 0.
    void menuExitWithoutAUsersCoursewareEndsTheProgram()
    {
#ifndef SHELL_HAS_XTEST
        QSKIP("built without libXtst: no mouse input through the X server");
#else
        XTestMouse pointer;
        if (!pointer.usable())
            QSKIP("the X server has no XTest extension");
        ProgramFolder folder;
        folder.placeReal(Part::Oskel);
        folder.start();
        bool shown = false;
        waitForBlankBoard(BlankBoardStopMs, &shown);
        QVERIFY2(shown, "no blank board");
        // What the program spends from 退出 to its end: its CPU time to the
        // end (what its ending adds to that of the ended children) less
        // that before the click.
        const qint64 endedBefore = TestSupport::endedChildrenCpuMs();
        const qint64 beforeClick = folder.cpuMs();
        QVERIFY2(clickMenuEntry(pointer, MenuButton, MenuExitEntry), "no menu");
        QElapsedTimer clock;
        clock.start();
        const bool ended = folder.waitForEnd(10000 * TestSupport::Slowdown);
        const qint64 took = clock.elapsed();
        if (!ended)
            folder.end();
        QVERIFY2(ended, "the program still runs 10 s after 退出");
        QCOMPARE(folder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(folder.exitCode(), 0);
        const qint64 spent = TestSupport::endedChildrenCpuMs() - endedBefore - beforeClick;
        qInfo("ended %lld ms of CPU time (%lld ms wall) after 退出", spent, took);
        QVERIFY2(beforeClick >= 0 && spent <= 2000 * TestSupport::Slowdown,
                 qPrintable(QStringLiteral("ended after %1 ms of CPU time").arg(spent)));
#endif
    }

    // 退出 on the blank board while the login view (opened from the board's
    // user button) stays on the screen: the program goes on, and ends with
    // status 0 once the teacher closes that window later. The media dialog,
    // opened and cancelled first, left the board's spare audio player, a
    // widget drawn off the screen, which is no window of the program.
    void closingTheLastWindowLaterEndsTheProgram()
    {
#ifndef SHELL_HAS_XTEST
        QSKIP("built without libXtst: no input through the X server");
#else
        XTestMouse pointer;
        if (!pointer.usable())
            QSKIP("the X server has no XTest extension");
        ProgramFolder folder;
        folder.placeReal(Part::Oskel);
        folder.place(Part::Login, Part::Login);
        folder.start();
        bool shown = false;
        waitForBlankBoard(BlankBoardStopMs, &shown);
        QVERIFY2(shown, "no blank board");
        const QList<Window> board = pointer.shownWindowIds();
        QList<Window> withMenu;
        QVERIFY2(clickMenuEntry(pointer, MoreButton, MediaEntry, &withMenu), "no 更多 menu");
        // The 更多 menu is a window of its own: the dialog is a window that was
        // not on the screen with the menu.
        Window dialog = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (Window shown : pointer.shownWindowIds())
                             dialog = withMenu.contains(shown) ? dialog : shown;
                         return dialog != 0;
                     },
                     5000 * TestSupport::Slowdown),
                 "no media dialog");
        // A click in the dialog gives it the keyboard (no window manager here).
        QTest::qWait(300);
        pointer.click(pointer.centreOf(dialog));
        QVERIFY2(QTest::qWaitFor([&] { return pointer.hasFocus(dialog); }, 5000 * TestSupport::Slowdown),
                 "the media dialog has no keyboard");
        pointer.pressKey(XK_Escape);
        QVERIFY2(QTest::qWaitFor([&] { return pointer.shownWindowIds() == board; }, 5000 * TestSupport::Slowdown),
                 qPrintable(QStringLiteral("the media dialog stays: %1").arg(pointer.shownWindows().join(", "))));
        pointer.click(UserButton);
        QVERIFY2(QTest::qWaitFor([&] { return pointer.shownWindowIds().size() > board.size(); },
                                 5000 * TestSupport::Slowdown),
                 "no login view");
        QList<Window> login = pointer.shownWindowIds();
        for (Window window : board)
            login.removeAll(window);
        QCOMPARE(login.size(), 1);
        QVERIFY2(clickMenuEntry(pointer, MenuButton, MenuExitEntry), "no menu");
        QVERIFY2(QTest::qWaitFor([&] { return pointer.shownWindowIds() == login; }, 5000 * TestSupport::Slowdown),
                 "the board stays on the screen");
        QTest::qWait(1000);
        QDir().mkpath(QStringLiteral(SHELL_SCREENSHOT_DIR));
        grabScreen().save(QStringLiteral(SHELL_SCREENSHOT_DIR "/login-left-after-exit.png"));
        if (!folder.running())
            QFAIL("the program ended with the login view on the screen");

        QElapsedTimer clock;
        clock.start();
        pointer.closeWindow(login.first());
        const bool ended = folder.waitForEnd(10000 * TestSupport::Slowdown);
        const qint64 took = clock.elapsed();
        if (!ended)
            folder.end();
        QVERIFY2(ended, "the program still runs 10 s after its last window closed");
        QCOMPARE(folder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(folder.exitCode(), 0);
        qInfo("ended %lld ms after the last window closed", took);
#endif
    }

    // A signed-in user's courseware on the board: the same menu entry
    // brings the shell's window back, and the program goes on.
    void menuExitWithAUsersCoursewareShowsTheShellAgain()
    {
#ifndef SHELL_HAS_XTEST
        QSKIP("built without libXtst: no mouse input through the X server");
#else
        XTestMouse pointer;
        if (!pointer.usable())
            QSKIP("the X server has no XTest extension");
        ProgramFolder folder;
        folder.placeReal(Part::Oskel);
        folder.place(Part::Login, Part::Login);
        folder.place(Part::Nubra, Part::Nubra);
        QTemporaryDir lessonFolder;
        const QString lesson = lessonFolder.filePath(QStringLiteral("lesson.oxlf"));
        QVERIFY(TestSupport::writePlainCourseware(lesson, {"#2266aa", "#22aa66"}));
        folder.setEnvironment(QStringLiteral("TAVLO_STANDIN_LOGIN_TOKEN"), QStringLiteral("token-1"));
        folder.setEnvironment(QStringLiteral("TAVLO_STANDIN_OPEN_COURSEWARE"), lesson);
        folder.start();
        QVERIFY2(QTest::qWaitFor([] { return grabScreen().pixelColor(960, 300) == QColor("#2266aa"); },
                                 10000 * TestSupport::Slowdown),
                 "the user's courseware never showed");
        QTest::qWait(500);
        QVERIFY(!pointer.shownWindows().contains(QStringLiteral("MainWindow")));
        QVERIFY2(clickMenuEntry(pointer, MenuButton, MenuExitEntry), "no menu");
        QVERIFY2(QTest::qWaitFor([&] { return pointer.shownWindows().contains(QStringLiteral("MainWindow")); },
                                 5000 * TestSupport::Slowdown),
                 qPrintable(pointer.shownWindows().join(", ")));
        QTest::qWait(1000);
        QDir().mkpath(QStringLiteral(SHELL_SCREENSHOT_DIR));
        grabScreen().save(QStringLiteral(SHELL_SCREENSHOT_DIR "/shell-after-board-exit.png"));
        const bool running = folder.running();
        folder.end();
        QVERIFY2(running, "the program ended");
#endif
    }

    void unusableBoardWarnsAndEndsTheProgram_data()
    {
        QTest::addColumn<bool>("foreign");
        QTest::newRow("no board") << false;
        QTest::newRow("board file of another kind") << true;
    }

    void unusableBoardWarnsAndEndsTheProgram()
    {
        QFETCH(bool, foreign);
        ProgramFolder folder;
        folder.place(foreign ? Part::Oskel : Part::Login, Part::Login);
        folder.place(Part::Selvik, Part::Selvik);
        folder.place(Part::Nubra, Part::Nubra);
        QVERIFY2(folder.run(), "the program must end after the warning");
        QCOMPARE(folder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(folder.exitCode(), 1);
        const QStringList modals = folder.journal().filter(QStringLiteral("modal "));
        QCOMPARE(modals.size(), 1);
        QVERIFY2(modals.first().startsWith(QStringLiteral("modal |m_oskel is nullpth") + folder.program() +
                                           QStringLiteral(" err=")),
                 qPrintable(modals.first()));
        QVERIFY(folder.journal().filter(QStringLiteral("Oskel.")).isEmpty());
    }
};

TAVLO_TEST_CLASS(ProgramTests);

#include "ProgramTests.moc"
