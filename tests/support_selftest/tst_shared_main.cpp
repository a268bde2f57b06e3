// The shared test main: its exit status tells a failing run from a passing
// one, whatever the number of failures.
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

class SharedMainTest : public QObject
{
    Q_OBJECT

private slots:
    void exitStatus_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("classesRan");

        QTest::newRow("every class passes") << 0 << false << 0 << true;
        QTest::newRow("one failure") << 1 << false << 1 << true;
        // A main returning the count would exit with 256 % 256 = 0.
        QTest::newRow("256 failures") << 256 << false << 1 << true;
        QTest::newRow("the area cannot start") << 0 << true << 1 << false;
    }

    void exitStatus()
    {
        QFETCH(int, failures);
        QFETCH(bool, startFails);
        QFETCH(int, status);
        QFETCH(bool, classesRan);

        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SHARED_MAIN_PROBE_FAILURES"), QString::number(failures));
        environment.insert(QStringLiteral("SHARED_MAIN_PROBE_START"),
                           startFails ? QStringLiteral("fail") : QStringLiteral("ok"));
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/shared_main_probe"), QStringList());
        QVERIFY2(probe.waitForFinished(30000), qPrintable(probe.errorString()));
        const QByteArray output = probe.readAll();

        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == status, output.constData());
        if (!classesRan) {
            QVERIFY2(!output.contains("Totals:"), output.constData());
            return;
        }
        // Both classes ran, the failing one first (classes run in name order):
        // a failing class does not stop the run.
        QVERIFY2(output.contains("Totals: 3 passed, " + QByteArray::number(failures) + " failed"), output.constData());
        const int passingClass = output.indexOf("PASS   : PassingTest::passes()");
        QVERIFY2(passingClass > output.indexOf("CountedFailuresTest::check"), output.constData());
    }
};

TAVLO_TEST_CLASS(SharedMainTest);

#include "tst_shared_main.moc"
