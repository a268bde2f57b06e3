// Login, logout, login expiry, lesson preparation, courseware and the board's
// exit as the plug-ins signal them.
#include "Global.h"
#include "MainWindow.h"
#include "MyInfo.h"
#include "ShellFixture.h"
#include "StandInJournal.h"

#include "TestRegistry.h"

#include <QQuickView>
#include <QtConcurrent>
#include <QtTest>

using namespace ShellFixture;

namespace {

// Records the shell's own steps (token stored, window shown) into the journal
// beside the plug-ins' calls.
class ShellSteps : public QObject
{
public:
    // The filter and the connection both hang on this object, so a local ShellSteps stops
    // recording when its test returns, before cleanup() destroys the shell.
    explicit ShellSteps(MainWindow *shell)
    {
        // The entry reads the token back from Global instead of trusting a signal argument, so it
        // proves what a plug-in asking at that moment would get.
        connect(Global::instance(), &Global::tokenChanged, this,
                [] { StandInJournal::record(QStringLiteral("Global.token(%1)").arg(Global::instance()->token())); });
        // A filter sees the event before the window's own handler does, so the journal gets this
        // entry ahead of anything that handler triggers.
        shell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // The cast is sound because the constructor installs this filter on the main window
            // alone, so watched can be nothing but a widget.
            const auto *window = static_cast<QWidget *>(watched);
            StandInJournal::record(QStringLiteral("MainWindow.shown%1")
                                       .arg(window->windowState() & Qt::WindowMaximized ? " maximised" : ""));
        }
        // Returning false passes the event on; returning true would keep the window from handling
        // its own Show.
        return false;
    }
};

// Whether the login view was on screen when the main window closed: with no
// window left on screen, closing the main window would end the program.
class CloseWatch : public QObject
{
public:
    // Both pointers are borrowed, so the shell and the login view have to outlive the watch.
    CloseWatch(QWidget *shell, QWindow *login)
        : m_login(login)
    {
        shell->installEventFilter(this);
    }
    int closes() const { return m_closes; }
    bool loginShownAtClose() const { return m_loginShown; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The filter runs before the window handles the close, so visibility is sampled while the
        // shell is still up. With several closes the counter grows, but the flag keeps the state
        // of the last one.
        if (event->type() == QEvent::Close) {
            ++m_closes;
            m_loginShown = m_login->isVisible();
        }
        return false;
    }

private:
    QWindow *m_login;
    int m_closes = 0;
    bool m_loginShown = false;
};

} // namespace

class SessionTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The folder has to exist before the shell, because makeShell() points the library paths
        // at it and the window loads its plug-ins while it is being constructed.
        m_folder = std::make_unique<PluginFolder>(allParts());
        m_shell = makeShell(*m_folder);
        m_login = qobject_cast<QQuickView *>(root(*m_folder, Part::Login));
        QVERIFY(m_login);
        // Start-up may leave the login view showing. Hiding it here means that a view seen later
        // was brought up by the signal under test.
        m_login->hide();
    }

    void cleanup()
    {
        // Pool tasks may still be working for the shell, so they are drained before it is
        // destroyed.
        waitForPool();
        // The shell goes before the folder, whose temporary directory and plug-in links vanish
        // with it.
        m_shell.reset();
        m_folder.reset();
        Global::instance()->setToken(QString());
        // A second wait catches anything the teardown itself put on the pool, so the next test
        // starts with an idle one.
        waitForPool();
    }

    void loginClosesBoardHandsTokenOnAndShowsTheShell()
    {
        ShellSteps steps(m_shell.get());
        // Creating the shell has already journalled the start-up calls; clearing here leaves just
        // what the login causes.
        StandInJournal::clear();
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-123"));

        // The first login loads the personal centre and the cloud space first.
        const QStringList expected = {QStringLiteral("Selvik.created"),
                                      QStringLiteral("Nubra.created"),
                                      QStringLiteral("Selvik.setVersionCode(200000)"),
                                      QStringLiteral("Selvik.setVersionName(V2.0.1)"),
                                      QStringLiteral("Oskel.CloseBoard()"),
                                      QStringLiteral("Global.token(tok-123)"),
                                      QStringLiteral("Selvik.setToken(tok-123)"),
                                      QStringLiteral("Nubra.setToken(tok-123)"),
                                      QStringLiteral("MainWindow.shown maximised")};
        // Only the leading nine entries are compared, in order, so requests the shell makes after
        // it is shown may add entries without failing the test. The order matters: the board
        // closes first, then the token is stored and handed on, and the window appears last.
        QCOMPARE(journal().mid(0, expected.size()), expected);
        QVERIFY(m_shell->isVisible());
        QCOMPARE(Global::instance()->token(), QStringLiteral("tok-123"));
        QVERIFY(!m_login->isVisible()); // the login plug-in hides its own view
    }

    void boardUserButtonShowsTheLoginView()
    {
        // No login has happened in this test, so the button has to bring up the view that init()
        // hid, and the shell has to stay hidden.
        emitSignal(root(*m_folder, Part::Oskel), "login");
        QVERIFY(m_login->isVisible());
        QVERIFY(!m_shell->isVisible());
    }

    void logoutClearsTheTokenEverywhereThenTheBoardReturns()
    {
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-123"));
        auto *myInfo = m_shell->findChild<MyInfo *>();
        // A name and an avatar are set by hand so that their removal at logout can be observed;
        // otherwise they could be empty from the start.
        myInfo->setUserName(QStringLiteral("王老师"));
        myInfo->setUserIconPath(QStringLiteral("http://127.0.0.1/avatar.png"));
        StandInJournal::clear();
        // The watch is created after the login, so the single close expected below can come from
        // nothing but the logout.
        CloseWatch closing(m_shell.get(), m_login);

        emitSignal(root(*m_folder, Part::Selvik), "logout");
        QCOMPARE(closing.closes(), 1);
        QVERIFY2(closing.loginShownAtClose(), "the login view keeps the program running");
        QCOMPARE(Global::instance()->token(), QString());
        // An empty token is journalled as empty brackets. Comparing the whole filtered list also
        // proves that the plug-in was told once, not repeatedly.
        QCOMPARE(journal(QStringLiteral("Selvik.setToken")), QStringList{"Selvik.setToken()"});
        QCOMPARE(journal(QStringLiteral("Nubra.setToken")), QStringList{"Nubra.setToken()"});
        QVERIFY(m_login->isVisible());
        QVERIFY(!m_shell->isVisible());
        // The signed-out user is gone from the side bar.
        QCOMPARE(myInfo->userName(), QString());
        QCOMPARE(myInfo->userIconPath(), QString());

        // The journal is emptied between the two signals, so the board calls below belong to
        // exitLoginSuccess and not to logout.
        StandInJournal::clear();
        emitSignal(root(*m_folder, Part::Selvik), "exitLoginSuccess");
        QVERIFY(!m_login->isVisible());
        // There is no Oskel.Init here, unlike when courseware is opened: the board is shown again
        // without being set up anew. The extra brackets keep the macro from splitting the list at
        // its comma.
        QCOMPARE(journal(QStringLiteral("Oskel.")), (QStringList{"Oskel.ShowBoard()", "Oskel.LoadFile()"}));
    }

    void loginExpiryWarnsAndShowsTheLoginView_data()
    {
        // The part travels as an int because Part is not declared to Qt's meta-type system; the
        // test casts it back.
        QTest::addColumn<int>("reporter");
        QTest::newRow("personal centre") << int(Part::Selvik);
        QTest::newRow("cloud space") << int(Part::Nubra);
    }

    void loginExpiryWarnsAndShowsTheLoginView()
    {
        QFETCH(int, reporter);
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-old"));
        QVERIFY(m_shell->isVisible());
        // The catcher has to exist before the signal, since the warning is modal and would
        // otherwise wait for a click.
        MessageBoxCatcher catcher;
        StandInJournal::clear();

        QObject *plugin = root(*m_folder, Part(reporter));
        // Plug-ins report an expired login from their request threads.
        QtConcurrent::run([plugin] {
            // A direct call emits the signal on the pool thread itself, as a request thread would.
            // A queued call would move the emission to the GUI thread and lose the point of the
            // test.
            QMetaObject::invokeMethod(plugin, "loginOverdue", Qt::DirectConnection);
        }).waitForFinished();

        // The GUI thread was blocked until the task finished, so the warning can appear only once
        // events run again. QTRY_COMPARE runs them, which also lets the catcher's timer fire.
        QTRY_COMPARE(catcher.boxes(), QStringList{"警告|登录已过期，请重新登录"});
        QTRY_VERIFY(m_login->isVisible());
        // Expiry is not a logout: the old token stays in Global, the plug-ins are not sent an
        // empty one, and the shell stays visible behind the login view.
        QCOMPARE(Global::instance()->token(), QStringLiteral("tok-old"));
        QVERIFY(journal(QStringLiteral("Selvik.setToken")).isEmpty());
        QVERIFY(m_shell->isVisible());
    }

    void lessonPreparationOpensTheBoardOnlyForOskel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("oskel") << QStringLiteral("oskel") << true;
        // The button name is matched exactly, so a different case, a trailing blank or an empty
        // name must leave the board alone.
        QTest::newRow("other letter case") << QStringLiteral("Oskel") << false;
        QTest::newRow("trailing blank") << QStringLiteral("oskel ") << false;
        QTest::newRow("another button") << QStringLiteral("plan") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void lessonPreparationOpensTheBoardOnlyForOskel()
    {
        QFETCH(QString, button);
        QFETCH(bool, opens);
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-123"));
        StandInJournal::clear();

        emitSignal(root(*m_folder, Part::Dorvan), "sigDorvan", button);
        // The rectangle is the test screen's position and size. For the other rows the expected
        // list is empty, meaning no call to the board at all.
        const QStringList expected =
            opens ? QStringList{"Oskel.Init(0,0 1920x1080)", "Oskel.ShowBoard()", "Oskel.LoadFile()"} : QStringList();
        QCOMPARE(journal(QStringLiteral("Oskel.")), expected);
        QVERIFY(m_shell->isVisible());
    }

    void openingCoursewareSwapsTheShellForTheBoard()
    {
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-123"));
        StandInJournal::clear();
        QObject *nubra = root(*m_folder, Part::Nubra);
        // Two files in a row show that the second opening repeats the full sequence and does not
        // reuse the board left by the first.
        for (const QString &file : {QStringLiteral("/cache/a.oxlf"), QStringLiteral("/cache/b.oxlf")}) {
            QVERIFY(QMetaObject::invokeMethod(nubra, "openCourseware", Q_ARG(QString, file),
                                              Q_ARG(QString, QStringLiteral("课件"))));
        }
        // CloseBoard leads both rounds, although the login had already closed the board before the
        // journal was cleared, so the shell closes it without first asking whether it is open.
        const QStringList expected = {
            "Oskel.CloseBoard()", "Oskel.Init(0,0 1920x1080)", "Oskel.ShowBoard()", "Oskel.LoadFile(/cache/a.oxlf)",
            "Oskel.CloseBoard()", "Oskel.Init(0,0 1920x1080)", "Oskel.ShowBoard()", "Oskel.LoadFile(/cache/b.oxlf)"};
        QCOMPARE(journal(QStringLiteral("Oskel.")), expected);
        QVERIFY(!m_shell->isVisible());
    }

    void leavingTheBoard_data()
    {
        QTest::addColumn<bool>("isUser");
        QTest::addColumn<bool>("loginShown");
        // What the teacher does with the login view a while after leaving.
        QTest::addColumn<QString>("later");
        QTest::addColumn<bool>("programEnds");
        // A signed-in user gets the shell back, so a window remains and the program goes on. A
        // blank board returns to no shell, so the program ends unless the login view is up, and
        // then ends once that view is closed or hidden.
        QTest::newRow("signed-in board") << true << false << "" << false;
        QTest::newRow("blank board") << false << false << "" << true;
        QTest::newRow("blank board under the login view") << false << true << "" << false;
        QTest::newRow("login view closed later") << false << true << "close" << true;
        QTest::newRow("login view hidden later") << false << true << "hide" << true;
    }

    // Leaving the board inside the application's event loop, as in the
    // program: the loop ends with status 0 when the program ends. A widget
    // drawn off the screen, as the board's spare audio player, stands shown
    // throughout: it is no window on the screen.
    void leavingTheBoard()
    {
        QFETCH(bool, isUser);
        QFETCH(bool, loginShown);
        QFETCH(QString, later);
        QFETCH(bool, programEnds);
        QWidget drawnOffScreen;
        // With this attribute the widget counts as visible to Qt while nothing appears on the
        // screen, so a check that merely asks for visible widgets would keep the program alive.
        drawnOffScreen.setAttribute(Qt::WA_DontShowOnScreen);
        drawnOffScreen.show();
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-123"));
        QVERIFY(QMetaObject::invokeMethod(root(*m_folder, Part::Nubra), "openCourseware",
                                          Q_ARG(QString, QStringLiteral("/cache/a.oxlf")), Q_ARG(QString, QString())));
        QVERIFY(!m_shell->isVisible());
        if (loginShown) {
            emitSignal(root(*m_folder, Part::Oskel), "login");
            QVERIFY(QTest::qWaitForWindowExposed(m_login));
        }
        StandInJournal::clear();

        // Any status other than 0 would do; it tells the test's own time-out apart from a normal
        // end of the program.
        constexpr int StillRunning = 7;
        QTimer leave;
        leave.setSingleShot(true);
        // The signal is emitted from a timer because exit requests made before exec() starts would
        // have no loop to end.
        connect(&leave, &QTimer::timeout, this, [this, isUser] {
            QMetaObject::invokeMethod(root(*m_folder, Part::Oskel), "CloseBoardSignal", Q_ARG(bool, isUser));
        });
        QTimer goLater;
        goLater.setSingleShot(true);
        connect(&goLater, &QTimer::timeout, this, [this, later] {
            if (later == QLatin1String("close"))
                m_login->close();
            else if (later == QLatin1String("hide"))
                m_login->hide();
        });
        // This is the way out for rows in which the program rightly keeps running; without it
        // exec() would not return.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(StillRunning); });
        // The board is left at once, the login view goes after 300 ms and the loop is given up at
        // 1000 ms. In the "close" row exec() must thus return 0 between the last two; in the row
        // where the view stays up it returns 7.
        leave.start(0);
        goLater.start(300);
        giveUp.start(1000);
        const int status = QCoreApplication::exec();
        giveUp.stop();
        QCOMPARE(status, programEnds ? 0 : StillRunning);
        // The shell comes back for a signed-in user and stays hidden for a blank board, whether or
        // not the login view is showing.
        QCOMPARE(m_shell->isVisible(), isUser);
        // The user's avatar may reach the board meanwhile.
        QCOMPARE(journal(QStringLiteral("Oskel.CloseBoard")),
                 isUser ? QStringList{"Oskel.CloseBoard()"} : QStringList());
    }

    void userCardIsPlacedBelowTheCentralWidget()
    {
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-123"));
        // The window has to be really on screen first, or its position could still change between
        // the call and the measurements below.
        QVERIFY(QTest::qWaitForWindowExposed(m_shell.get()));
        StandInJournal::clear();

        m_shell->showSelvikWindow(78);
        const QPoint origin = m_shell->centralWidget()->mapToGlobal(QPoint(0, 0));
        const QRect frame = m_shell->geometry();
        // The card's x is the argument plus the central widget's left edge, and its y is 82 pixels
        // under that widget's top edge. With an origin of (100,50), showSelvikWindow(78) must give
        // (178,132). The parent rectangle has to be sent before the card is shown.
        QCOMPARE(
            journal(QStringLiteral("Selvik.")),
            (QStringList{QStringLiteral("Selvik.setParentRect(%1,%2 %3x%4)")
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height()),
                         QStringLiteral("Selvik.showMyDlgHandled(%1,%2)").arg(78 + origin.x()).arg(origin.y() + 82)}));
    }

private:
    // Members are destroyed in reverse order, so even without cleanup() the shell would go before
    // the folder it loaded from.
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
    // Borrowed from the login plug-in and fetched anew by init() for each test; it is not deleted
    // here.
    QQuickView *m_login = nullptr;
};

TAVLO_TEST_CLASS(SessionTests);

#include "SessionTests.moc"
