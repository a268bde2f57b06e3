// The shared test main: its exit status tells a failing run from a passing
// one, whatever the number of failures; started by hand, it runs the tests in
// a throw-away home of its own.
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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

    // Started by hand (the user's own home folders in the environment, any
    // working folder), a test executable runs in a new throw-away home that
    // is gone afterwards; started inside one, it keeps that one.
    void homeOfAHandStartedRun_data()
    {
        QTest::addColumn<bool>("insideOne");
        QTest::newRow("by hand, the user's home") << false;
        QTest::newRow("inside a throw-away home") << true;
    }

    void homeOfAHandStartedRun()
    {
        QFETCH(bool, insideOne);
        QTemporaryDir outside; // stands for the user's home and working folder
        QVERIFY(outside.isValid());
        const QString userHome = outside.filePath(QStringLiteral("user"));
        const QString given = outside.filePath(QStringLiteral("tavlo-test.given"));
        QVERIFY(QDir().mkpath(userHome + "/.config") && QDir().mkpath(given + "/config"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), userHome);
        if (insideOne)
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), given + "/config");
        const QString reportPath = outside.filePath(QStringLiteral("home.txt"));
        environment.insert(QStringLiteral("SHARED_MAIN_PROBE_HOME"), reportPath);
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setWorkingDirectory(outside.path());
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/shared_main_probe"), QStringList());
        QVERIFY2(probe.waitForFinished(30000), qPrintable(probe.errorString()));
        QVERIFY2(probe.exitCode() == 0, probe.readAll().constData());

        QFile report(reportPath);
        QVERIFY(report.open(QIODevice::ReadOnly));
        QMap<QString, QStringList> home; // variable -> value, "dir" or "none"
        for (const QByteArray &line : report.readAll().split('\n')) {
            const int equals = line.indexOf('=');
            if (equals > 0)
                home.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)).split(' '));
        }
        QCOMPARE(home.size(), 6);
        if (insideOne) {
            QCOMPARE(home.value("XDG_CONFIG_HOME").value(0), given + "/config");
            QCOMPARE(home.value("HOME").value(0), userHome);
            return;
        }
        const QString root = home.value("HOME").value(0);
        QVERIFY2(QFileInfo(root).fileName().startsWith("tavlo-test."), qPrintable(root));
        QVERIFY(root != userHome);
        const QMap<QString, QString> folders{
            {"XDG_CONFIG_HOME", "config"},  {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"},
            {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"},           {"HOME", ""}};
        for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
            const QStringList entry = home.value(it.key());
            QCOMPARE(entry.value(0), it.value().isEmpty() ? root : root + '/' + it.value());
            QCOMPARE(entry.value(1), QStringLiteral("dir"));
        }
        QVERIFY2(!QFileInfo::exists(root), "the throw-away home outlives the run");
        QCOMPARE(QDir(userHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{".config"});
    }
};

TAVLO_TEST_CLASS(SharedMainTest);

#include "tst_shared_main.moc"
