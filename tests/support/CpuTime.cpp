/*
 * Reads CPU time from the POSIX clocks for this process and thread, from /proc for another process
 * that runs, and from getrusage for children already waited for. childrenCpuMs() joins the last
 * two, finding the running children by a scan of /proc. The readings are running totals, so the
 * cost of a piece of work is the difference of two.
 */
#include "CpuTime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <ctime>

#include <sys/resource.h>
#include <unistd.h>

namespace TestSupport {

qint64 cpuMs()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return qint64(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}

qint64 threadCpuMs()
{
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return qint64(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}

qint64 cpuMsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The program's name (in parentheses) may hold spaces: the fields are
    // counted after its closing parenthesis, the state being field 3 and
    // utime and stime fields 14 and 15.
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    // The 2 skips the parenthesis and the space after it, so field 3 lands at index 0, utime at 11
    // and stime at 12.
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    constexpr int UserField = 14 - 3;
    constexpr int SystemField = 15 - 3;
    if (fields.size() <= SystemField)
        return -1;
    bool userRead = false;
    bool systemRead = false;
    const qint64 ticks = fields.at(UserField).toLongLong(&userRead) + fields.at(SystemField).toLongLong(&systemRead);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!userRead || !systemRead || perSecond <= 0)
        return -1;
    // At 100 ticks a second, 250 ticks give 2500 ms.
    return ticks * 1000 / perSecond;
}

QVector<qint64> runningChildren(const QByteArray &name)
{
    QVector<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Entries that are not numbers are no processes, and a process may end between the listing
        // and the opening; both are passed over.
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int nameStart = line.indexOf('(');
        const int nameEnd = line.lastIndexOf(')');
        if (nameStart < 0 || nameEnd < nameStart)
            continue;
        // The state (field 3) and the parent (field 4) follow the name;
        // a child that ended but was not waited for runs no more.
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        if (fields.size() < 2 || fields.at(0) == "Z" || fields.at(1).toLongLong() != getpid())
            continue;
        // The kernel's name holds at most 15 bytes, so a longer wanted name is cut to match it.
        if (name.isEmpty() || line.mid(nameStart + 1, nameEnd - nameStart - 1) == name.left(15))
            children.append(pid);
    }
    return children;
}

qint64 childrenCpuMs()
{
    // Ended children are read first: one that ends after this reading may be missed, but is not
    // counted twice.
    qint64 spent = endedChildrenCpuMs();
    for (const qint64 child : runningChildren())
        spent += qMax<qint64>(0, cpuMsOf(child));
    return spent;
}

qint64 endedChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // User and system microseconds are added before the division, so 600 and 700 make 1 ms instead
    // of 0.
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace TestSupport
