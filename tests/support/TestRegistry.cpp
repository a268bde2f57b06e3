#include "TestRegistry.h"

#include "LocalTimeZone.h"
#include "ProcessHeaps.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace TestSupport {

namespace {

struct RegisteredClass
{
    const char *name;
    TestFactory make;
    TestOrder order;
};

struct Registry
{
    std::vector<RegisteredClass> classes;
    TestArea area;
    int areaCount = 0;
};

// Made on first use: registrations run during static initialisation, in no
// fixed order between files.
Registry &registry()
{
    static Registry instance;
    return instance;
}

std::unique_ptr<QCoreApplication> makeApplication(TestApplication kind, int &argc, char **argv)
{
    switch (kind) {
    case TestApplication::Core:
        return std::make_unique<QCoreApplication>(argc, argv);
    case TestApplication::Gui:
        return std::make_unique<QGuiApplication>(argc, argv);
    case TestApplication::Widgets:
        break;
    }
    return std::make_unique<QApplication>(argc, argv);
}

// The test functions named on the command line (QTest's "function" or
// "function:row" arguments); empty when none is, and all run.
QStringList namedFunctions(int argc, char **argv)
{
    QStringList named;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1Char('-'))) {
            // QTest's options that take a value.
            if (argument == QLatin1String("-o") || argument == QLatin1String("-maxwarnings") ||
                argument == QLatin1String("-eventdelay") || argument == QLatin1String("-keydelay") ||
                argument == QLatin1String("-mousedelay") || argument == QLatin1String("-platform"))
                ++i;
            continue;
        }
        named << argument.section(QLatin1Char(':'), 0, 0);
    }
    return named;
}

// Whether `test` has one of the functions named; QTest ends its run on a
// name its class does not have.
bool hasAnyOf(const QObject &test, const QStringList &named)
{
    const QMetaObject *meta = test.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (named.contains(QString::fromLatin1(meta->method(i).name())))
            return true;
    }
    return false;
}

} // namespace

bool registerTestClass(const char *name, TestFactory make, TestOrder order)
{
    registry().classes.push_back({name, make, order});
    return true;
}

bool registerTestArea(TestArea const &area)
{
    registry().area = area;
    ++registry().areaCount;
    return true;
}

int runRegisteredTests(int argc, char **argv)
{
    Registry &tests = registry();
    if (tests.areaCount > 1) {
        qCritical("More than one TAVLO_TEST_AREA in this executable.");
        return 1;
    }
    if (tests.classes.empty()) {
        qCritical("No test class is registered in this executable.");
        return 1;
    }
    const auto isFirst = [](RegisteredClass const &test) { return test.order == TestOrder::First; };
    if (std::count_if(tests.classes.begin(), tests.classes.end(), isFirst) > 1) {
        qCritical("More than one TAVLO_TEST_CLASS_FIRST in this executable.");
        return 1;
    }
    std::sort(tests.classes.begin(), tests.classes.end(), [&](RegisteredClass const &a, RegisteredClass const &b) {
        if (isFirst(a) != isFirst(b))
            return isFirst(a);
        return qstrcmp(a.name, b.name) < 0;
    });

    // Goes last, after the application object and everything the tests left.
    const ThrowAwayHome home;
    // The heaps and the time zone as the programs set them.
    ProcessHeaps::shareFew();
    LocalTimeZone::readOnce();
    if (tests.area.m_beforeApplication)
        tests.area.m_beforeApplication();
    const std::unique_ptr<QCoreApplication> app = makeApplication(tests.area.m_application, argc, argv);
    if (tests.area.m_helper) {
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1 && arguments.at(1) == QLatin1String(tests.area.m_helperFlag))
            return tests.area.m_helper(arguments.mid(2));
    }
    if (tests.area.m_start && !tests.area.m_start()) {
        qCritical("The test area could not be set up.");
        return 1;
    }

    // Functions named on the command line run in the classes that have them.
    const QStringList named = namedFunctions(argc, argv);
    bool allPassed = true;
    for (RegisteredClass const &test : tests.classes) {
        const std::unique_ptr<QObject> object(test.make());
        if (!named.isEmpty() && !hasAnyOf(*object, named))
            continue;
        if (QTest::qExec(object.get(), argc, argv) != 0)
            allPassed = false;
    }
    if (tests.area.m_finish && !tests.area.m_finish())
        allPassed = false;
    return allPassed ? 0 : 1;
}

} // namespace TestSupport
