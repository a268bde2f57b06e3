#pragma once

// What a benchmark reads of another process from /proc: its CPU time and
// its resident memory; -1 when the process cannot be read.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace BenchSupport {

enum class ChildTime { Left, Counted };

// User and system time of the process in seconds, with that of the children
// it has waited for when asked.
inline double cpuSeconds(qint64 pid, ChildTime children = ChildTime::Left)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime, stime, cutime, cstime: fields 14 to 17 of stat, 11 to 14 after the name.
    const int last = children == ChildTime::Counted ? 14 : 12;
    if (fields.size() <= last)
        return -1;
    double ticks = 0;
    for (int field = 11; field <= last; ++field)
        ticks += fields.at(field).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

inline double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

} // namespace BenchSupport
