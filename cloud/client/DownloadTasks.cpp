/*
 * Keeps the futures of a manager's download tasks; at closing it blocks the caller, cancelling
 * again and again, until the last of them has finished.
 */
#include "DownloadTasks.h"

#include "DownloadReq.h"

#include <QThread>

#include <algorithm>

namespace {

// How often a closing manager asks its running download to end.
constexpr int endPollMs = 5;

} // namespace

DownloadTasks::DownloadTasks(DownloadReq *downloader)
    : m_downloader(downloader)
{
}

void DownloadTasks::add(const QFuture<QVariantMap> &task)
{
    // Pruned on each add, so the list does not grow with every download made.
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [](const QFuture<QVariantMap> &earlier) { return earlier.isFinished(); }),
                  m_tasks.end());
    m_tasks.append(task);
}

void DownloadTasks::endAll()
{
    for (const QFuture<QVariantMap> &task : qAsConst(m_tasks)) {
        while (!task.isFinished()) {
            m_downloader->cancelFile();
            QThread::msleep(endPollMs);
        }
    }
    m_tasks.clear();
}
