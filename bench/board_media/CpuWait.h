#pragma once

#include <QFile>
#include <QList>

// How long the calling thread has waited for a CPU while ready to run, in
// nanoseconds (Linux scheduler statistics); 0 where they cannot be read.
inline qint64 cpuWaitNs()
{
    QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stats.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stats.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}
