#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

namespace TestSupport {

// CPU time spent, user and system, over all threads, in milliseconds: what a
// piece of work costs whatever else the machine runs. A check that work is
// done within a time measures this; the wall clock only stops a hang.

// This process's.
qint64 cpuMs();

// The calling thread's alone: what a client that works in the caller's
// thread spent, without a fake server that runs in a thread of its own.
qint64 threadCpuMs();

// Another process's, a child of this one (from /proc/<pid>/stat, while it
// runs); -1 when it cannot be read.
qint64 cpuMsOf(qint64 pid);

// This process's children that ended and were waited for (QProcess waits
// for its own), all together: what a child spent to its end is the growth
// of this across its end.
qint64 endedChildrenCpuMs();

// This process's children that run (a picture decoder kept for use again),
// by their process id; with a name, only those of it (as /proc gives it, its
// first 15 bytes).
QVector<qint64> runningChildren(const QByteArray &name = QByteArray());

// What this process's children spent, those that run and those that ended
// and were waited for: a child that ends between two readings may be
// counted in neither.
qint64 childrenCpuMs();

// QElapsedTimer's use, counting this process's CPU time.
class CpuTimer
{
public:
    void start() { m_start = cpuMs(); }
    bool isValid() const { return m_start >= 0; }
    void invalidate() { m_start = -1; }
    qint64 elapsed() const { return cpuMs() - m_start; }
    qint64 restart()
    {
        const qint64 now = cpuMs();
        const qint64 spent = now - m_start;
        m_start = now;
        return spent;
    }

private:
    qint64 m_start = -1;
};

} // namespace TestSupport
