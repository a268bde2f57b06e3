/*
 * Runs xcompmgr as a child process for as long as the fixture lives. Starting counts as successful
 * only if the process is still running after a short wait, and the destructor stops it.
 */
#include "TestCompositor.h"

namespace TestSupport {

namespace {
constexpr int StartTimeoutMs = 5000;
constexpr int StopTimeoutMs = 3000;
} // namespace

TestCompositor::~TestCompositor()
{
    stop();
}

// A failure writes through error, so it must point to a string; success leaves it untouched.
bool TestCompositor::start(QString *error)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("xcompmgr"), {QStringLiteral("-n")});
    if (!m_process.waitForStarted(StartTimeoutMs)) {
        *error = QStringLiteral("xcompmgr did not start: ") + m_process.errorString();
        return false;
    }
    // It leaves at once when the display has no compositing or another
    // manager runs.
    if (m_process.waitForFinished(300)) {
        *error = QStringLiteral("xcompmgr stopped with status %1").arg(m_process.exitCode());
        return false;
    }
    return true;
}

void TestCompositor::stop()
{
    // Covers a repeated stop and a start that failed.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(StopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(StopTimeoutMs);
    }
}

} // namespace TestSupport
