// A test executable for the shared main's exit status, run by the self-test:
// SHARED_MAIN_PROBE_FAILURES rows of one class fail, a passing class runs
// after it, and SHARED_MAIN_PROBE_START=fail makes the area's start fail.
// SHARED_MAIN_PROBE_HOME names a file where the probe writes the home it runs
// in: each variable of the home, its value, and whether that folder exists.
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

void reportHome()
{
    const QString path = qEnvironmentVariable("SHARED_MAIN_PROBE_HOME");
    QFile report(path);
    if (path.isEmpty() || !report.open(QIODevice::WriteOnly))
        return;
    for (const char *name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        report.write(QByteArray(name) + '=' + value.toUtf8() + ' ' + (QFileInfo(value).isDir() ? "dir" : "none") +
                     '\n');
    }
}

bool startArea()
{
    reportHome();
    return qgetenv("SHARED_MAIN_PROBE_START") != "fail";
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().withApplication(TestSupport::TestApplication::Core).atStart(startArea));

class CountedFailuresTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<bool>("passes");
        QTest::newRow("passing row") << true;
        const int failures = qEnvironmentVariableIntValue("SHARED_MAIN_PROBE_FAILURES");
        for (int i = 0; i < failures; ++i)
            QTest::addRow("failing row %d", i) << false;
    }

    void check()
    {
        QFETCH(bool, passes);
        QVERIFY(passes);
    }
};

class PassingTest : public QObject
{
    Q_OBJECT

private slots:
    void passes() { QVERIFY(true); }
};

TAVLO_TEST_CLASS(CountedFailuresTest);
TAVLO_TEST_CLASS(PassingTest);

#include "SharedMainProbe.moc"
