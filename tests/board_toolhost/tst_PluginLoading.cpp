// Loading the six tool plug-ins, and what an entry does when its file is
// missing, holds another plug-in, is no plug-in or hands out no window.
#include "ToolHostFixture.h"

#include "TestRegistry.h"
#include "window/PluginManager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ToolHost;

// Lets a Tool be stored in a QVariant, which the test data columns need. The macro has to stand
// outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(ToolHost::Tool)

namespace {

// Entries of the stand-ins other than their roots being made.
QStringList callsIntoPlugins()
{
    QStringList calls = journal();
    // Roots are made on loading, even for tools nobody presses, so their entries say nothing about
    // a press. remove_if moves the kept entries to the front and erase cuts off the rest.
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](QString const &entry) { return entry.endsWith(QLatin1String(".created")); }),
                calls.end());
    return calls;
}

} // namespace

class PluginLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheSixFilesInOrderFromItsFolder()
    {
        ToolFolder folder;
        Board board(folder);
        QCOMPARE(journal(), (QStringList{"Calculator.created", "Timer.created", "Nestra.created", "Magnifier.created",
                                         "ScreenShot.created", "Lumbo.created"}));
    }

    void missingFilesAreSkippedAndTheRestLoadsInOrder()
    {
        ToolFolder folder({Tool::Timer, Tool::Magnifier, Tool::Lumbo});
        // A fourth file is present but is no plug-in, so only three roots appear below.
        folder.put(Tool::Nestra, notAPlugin());
        Board board(folder);
        QCOMPARE(journal(), (QStringList{"Timer.created", "Magnifier.created", "Lumbo.created"}));
        // The timer is second in the loading order but the first to load here; opening it shows
        // that a gap does not shift tools onto the wrong entry.
        board.manager().showTimer();
        QVERIFY(board.toolWindow(Tool::Timer));
    }

    // The first folder holds only one tool and the second holds all of them, so a reload must both
    // drop an old root and fill entries that were empty.
    void loadingFromAnotherFolderLetsGoOfTheEarlierRoots()
    {
        ToolFolder first({Tool::Lumbo});
        Board board(first);
        ToolFolder second;
        board.manager().setPluginFolder(second.path());
        board.manager().initLoadPlugins();
        QSignalSpy pictures(&board.manager(), &PluginManager::newPixmap);

        // The earlier root still exists and can be called, but its capture must no longer reach
        // the manager.
        QVERIFY(QMetaObject::invokeMethod(first.root(Tool::Lumbo), "capture", Q_ARG(QColor, Qt::red),
                                          Q_ARG(QSize, QSize(8, 8))));
        QCOMPARE(pictures.count(), 0);
        QVERIFY(QMetaObject::invokeMethod(second.root(Tool::Lumbo), "capture", Q_ARG(QColor, Qt::red),
                                          Q_ARG(QSize, QSize(8, 8))));
        QCOMPARE(pictures.count(), 1);
        // The timer was missing from the first folder, so its window can only come from the second
        // load.
        board.manager().showTimer();
        QCOMPARE(journal(QStringLiteral("Timer.createWidget")).size(), 1);
    }

    void unusableToolOnlyClosesThePopups_data()
    {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QString>("file"); // empty: no file
        QTest::addColumn<QString>("allowedCalls");

        // Four rows per tool. Only the "no window" row allows a call into the plug-in, namely the
        // createWidget that yields nothing; in the other rows no function of any plug-in may run.
        for (Tool tool : allTools()) {
            const QString name = journalName(tool);
            // The timer gets a calculator: a root whose first own function
            // is not the timer's.
            const Tool other = tool == Tool::Timer ? Tool::Calculator : Tool::Timer;
            QTest::addRow("%s missing", qPrintable(name)) << tool << QString() << QString();
            QTest::addRow("%s wrong identifier", qPrintable(name)) << tool << standIn(other) << QString();
            QTest::addRow("%s no plug-in", qPrintable(name)) << tool << notAPlugin() << QString();
            QTest::addRow("%s no window", qPrintable(name))
                << tool << noWindowStandIn(tool) << name + QStringLiteral(".createWidget");
        }
    }

    void unusableToolOnlyClosesThePopups()
    {
        QFETCH(Tool, tool);
        QFETCH(QString, file);
        QFETCH(QString, allowedCalls);

        // The other tools load normally, so a press that reached the wrong plug-in would show up
        // as a window or a journal entry.
        QList<Tool> others = allTools();
        others.removeOne(tool);
        ToolFolder folder(others);
        if (!file.isEmpty())
            folder.put(tool, file);
        Board board(folder);
        QSignalSpy pictures(&board.manager(), &PluginManager::newPixmap);
        QPixmap picture(1920, 1080);
        picture.fill(Qt::darkCyan);

        // The second press checks that a failed first one left nothing behind. The expected count
        // grows with each press, 1 then 2 for the timer, but stays 0 for the magnifier, whose
        // request closes no pop-ups.
        for (int pressCount = 1; pressCount <= 2; ++pressCount) {
            press(board.manager(), tool, picture);
            QCoreApplication::processEvents();
            QVERIFY(board.window().isVisible());
            QVERIFY(visibleWidgetsBesides(&board.window()).isEmpty());
            QCOMPARE(board.popupCloses(), pressCount * popupClosesPerPress(tool));
        }
        // Gives anything delayed by a timer the chance to hide the board or send a picture before
        // the last checks.
        QTest::qWait(50);
        QVERIFY(board.window().isVisible());
        QCOMPARE(pictures.count(), 0);
        // The isEmpty test comes first because startsWith is true for an empty prefix, which would
        // let every call pass in the rows that allow none.
        for (QString const &call : callsIntoPlugins())
            QVERIFY2(!allowedCalls.isEmpty() && call.startsWith(allowedCalls), qPrintable(call));
    }
};

TAVLO_TEST_CLASS(PluginLoadingTest);
#include "tst_PluginLoading.moc"
