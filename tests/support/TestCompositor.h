#pragma once

#include <QProcess>
#include <QString>

namespace TestSupport {

// A compositing manager on the test's X display (xcompmgr -n), so that a root
// grab shows what lies beneath the transparent parts of translucent windows;
// without one those parts read back black. Stopped by its own process id when
// the fixture goes.
class TestCompositor
{
public:
    TestCompositor() = default;
    ~TestCompositor();
    TestCompositor(TestCompositor const &) = delete;
    TestCompositor &operator=(TestCompositor const &) = delete;

    // Starts the compositor; false with the reason when it cannot run.
    bool start(QString *error);
    void stop();

private:
    QProcess m_process;
};

} // namespace TestSupport
