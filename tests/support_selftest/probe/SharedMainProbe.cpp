// A test executable for the shared main's exit status, run by the self-test:
// SHARED_MAIN_PROBE_FAILURES rows of one class fail, a passing class runs
// after it, and SHARED_MAIN_PROBE_START=fail makes the area's start fail.
#include "TestRegistry.h"

#include <QtTest>

namespace {

bool startArea()
{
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
