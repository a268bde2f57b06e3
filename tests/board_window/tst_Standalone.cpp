// The board on its own, as oskel-standalone runs it.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/SizeControl.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"
#include "window/StandaloneBoard.h"

#include <QTimer>
#include <QtTest>

class StandaloneTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, failed ones too. SizeControl is a single shared instance, so sizes set
    // for this board would otherwise reach later tests.
    void cleanup() { SizeControl::getInstance()->InitSize(QSize(1920, 1080)); }

    // Nothing could show the hidden window again: the program ends.
    void theExitEntryEndsTheProgram()
    {
        auto window = StandaloneBoard::open(QString());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->windowState() & Qt::WindowFullScreen);
        // Queued so that the clicks happen inside exec() below; a request to quit made before the
        // loop runs would have no effect.
        QTimer::singleShot(0, window.get(), [&window] {
            WindowFixture::click(window->leftToolBar()->btnMenu);
            WindowFixture::click(window->mainMenu()->btnExit);
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        // A board that does not quit ends the loop with 1 after 10 seconds, which fails the
        // comparison instead of hanging the run.
        connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window->isVisible());
    }
};

TAVLO_TEST_CLASS(StandaloneTest);

#include "tst_Standalone.moc"
