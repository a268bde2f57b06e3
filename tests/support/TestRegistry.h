#pragma once

#include <QStringList>

class QObject;

// One test style for every area: each test class registers itself with
// TAVLO_TEST_CLASS, and the shared main of this library makes the application
// and runs every registered class of the executable. An area that needs more
// at start-up declares it once with TAVLO_TEST_AREA.
namespace TestSupport {

// The application object made before the first class runs.
enum class TestApplication { Core, Gui, Widgets };

// What an area needs around its test classes, set up in one chain, e.g.
//   TAVLO_TEST_AREA(TestSupport::TestArea().withApplication(TestSupport::TestApplication::Gui).atStart(startFakes));
// Every part is optional.
class TestArea
{
public:
    // The application object made before the first class (QApplication unless
    // set).
    TestArea &withApplication(TestApplication kind)
    {
        m_application = kind;
        return *this;
    }
    // Runs before the application object exists: application attributes.
    TestArea &beforeApplication(void (*hook)())
    {
        m_beforeApplication = hook;
        return *this;
    }
    // Runs once the application exists, before the first class; false ends
    // the run as failed without running any class.
    TestArea &atStart(bool (*hook)())
    {
        m_start = hook;
        return *this;
    }
    // Runs after the last class, while the application still exists; false
    // fails the run.
    TestArea &atFinish(bool (*hook)())
    {
        m_finish = hook;
        return *this;
    }
    // Started as "<test> <flag> <arguments...>", the executable serves as a
    // helper process of its own tests: once the application exists, `run`
    // gets the arguments after the flag and returns the exit status; no
    // class runs and atStart is not called.
    TestArea &withHelperMode(const char *flag, int (*run)(QStringList const &arguments))
    {
        m_helperFlag = flag;
        m_helper = run;
        return *this;
    }

private:
    friend int runRegisteredTests(int argc, char **argv);

    TestApplication m_application = TestApplication::Widgets;
    void (*m_beforeApplication)() = nullptr;
    bool (*m_start)() = nullptr;
    bool (*m_finish)() = nullptr;
    const char *m_helperFlag = nullptr;
    int (*m_helper)(QStringList const &arguments) = nullptr;
};

using TestFactory = QObject *(*)();

// Where a class runs: classes run in the order of their names, except the
// one class of an executable that must find the process untouched (no
// plug-in loaded yet, no screen size set), which runs first.
enum class TestOrder { ByName, First };

// Called by the macros below during static initialisation.
bool registerTestClass(const char *name, TestFactory make, TestOrder order);
bool registerTestArea(TestArea const &area);

// The shared main: runs every registered class, each made just before its
// run and deleted after it. Returns 0 when every
// class passed and 1 otherwise (never a count, which the exit status would
// take modulo 256).
int runRegisteredTests(int argc, char **argv);

} // namespace TestSupport

#define TAVLO_TEST_JOIN_(a, b) a##b
#define TAVLO_TEST_JOIN(a, b) TAVLO_TEST_JOIN_(a, b)

// Registers a QObject test class (default-constructible) with the shared main.
#define TAVLO_TEST_CLASS(Class) TAVLO_TEST_REGISTER_(Class, ::TestSupport::TestOrder::ByName)
// Registers the one class of the executable that runs before all others.
#define TAVLO_TEST_CLASS_FIRST(Class) TAVLO_TEST_REGISTER_(Class, ::TestSupport::TestOrder::First)

#define TAVLO_TEST_REGISTER_(Class, order)                                                                             \
    [[maybe_unused]] static const bool TAVLO_TEST_JOIN(tavloTestClass, __LINE__) = ::TestSupport::registerTestClass(   \
        #Class, []() -> QObject * { return new Class; }, order)

// Declares what the area needs at start-up (a TestSupport::TestArea); at most
// one per executable.
#define TAVLO_TEST_AREA(area)                                                                                          \
    [[maybe_unused]] static const bool TAVLO_TEST_JOIN(tavloTestArea, __LINE__) = ::TestSupport::registerTestArea(area)
