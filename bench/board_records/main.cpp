// Undo history under load: pushes 100,000 groups of 10 move records, undoes
// and redoes them all, then pushes one more group, first with an empty redo
// stack and then onto a full one (which frees the whole redo stack).
// Run it under LeakSanitizer (an address-sanitized build) to check for leaks.
// Prints the time per group of each phase, the time of single pushes at the
// bottom and at the top of the stack, and the peak resident memory.
#include "BoardTestDoubles.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Groups = 100000;
constexpr int RecordsPerGroup = 10;
constexpr int Sample = 1000;

QList<BaseRecord *> moveGroup(int group)
{
    QList<BaseRecord *> records;
    records.reserve(RecordsPerGroup);
    for (int i = 0; i < RecordsPerGroup; ++i)
        records << RecordToolkit::CreateMoveRecord("page", QString::number(group * RecordsPerGroup + i), 1, 1);
    return records;
}

qint64 peakResidentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void report(const char *phase, qint64 nanoseconds, int operations)
{
    std::printf("%-42s %10.3f ms total %10.1f ns per group\n", phase, nanoseconds / 1e6,
                double(nanoseconds) / operations);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");

    BindingScene scene;
    RecordManager *manager = RecordManager::GetInstance();
    manager->scene = &scene;
    RecordingApplier applier; // accepts every group
    applier.noteGroups = false;

    // Records are made outside the timed pushes.
    std::vector<QList<BaseRecord *>> groups;
    groups.reserve(Groups);
    for (int g = 0; g < Groups; ++g)
        groups.push_back(moveGroup(g));

    std::vector<qint64> bottomPushes, topPushes;
    QElapsedTimer total, one;
    total.start();
    for (int g = 0; g < Groups; ++g) {
        one.start();
        manager->AddMultiRecord(groups[g]);
        const qint64 elapsed = one.nsecsElapsed();
        if (g < Sample)
            bottomPushes.push_back(elapsed);
        else if (g >= Groups - Sample)
            topPushes.push_back(elapsed);
    }
    report("push 100,000 groups of 10 move records", total.nsecsElapsed(), Groups);
    groups.clear();

    total.start();
    while (manager->UndoOnceRecord(applier)) {
    }
    report("undo all", total.nsecsElapsed(), Groups);
    total.start();
    while (manager->RedoOnceRecord(applier)) {
    }
    report("redo all", total.nsecsElapsed(), Groups);

    std::vector<qint64> pushesAfterRedo;
    for (int g = 0; g < Sample; ++g) {
        QList<BaseRecord *> group = moveGroup(Groups + g);
        one.start();
        manager->AddMultiRecord(group);
        pushesAfterRedo.push_back(one.nsecsElapsed());
    }

    while (manager->UndoOnceRecord(applier)) {
    }
    QList<BaseRecord *> freeing = moveGroup(Groups + Sample);
    one.start();
    manager->AddMultiRecord(freeing);
    const qint64 freeingPush = one.nsecsElapsed();
    one.start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 deferredDeletes = one.nsecsElapsed();

    std::printf("median single push, groups 1-%d:            %8.0f ns\n", Sample, median(bottomPushes));
    std::printf("median single push, groups %d-%d:    %8.0f ns\n", Groups - Sample + 1, Groups, median(topPushes));
    std::printf("median push after redo all (%d+ groups):   %8.0f ns\n", Groups, median(pushesAfterRedo));
    std::printf("push freeing %d undone groups:           %8.3f ms (+ %.3f ms deferred deletion of %d records)\n",
                Groups + Sample, freeingPush / 1e6, deferredDeletes / 1e6, (Groups + Sample) * RecordsPerGroup);
    std::printf("peak resident memory:                       %8lld KiB\n", static_cast<long long>(peakResidentKiB()));

    RecordManager::ReleaseInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
