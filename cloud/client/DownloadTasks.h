#pragma once

#include <QFuture>
#include <QList>
#include <QVariantMap>

class DownloadReq;

// The pool tasks that use a manager's downloader. The downloader goes with
// the manager, so the manager ends them in its destructor (endAll) before
// that: a task still running would go on with the freed downloader.
class DownloadTasks
{
public:
    explicit DownloadTasks(DownloadReq *downloader);

    // Keeps the task, and forgets those that are over.
    void add(const QFuture<QVariantMap> &task);
    // Cancels the transfer until every task is over: a task may not have
    // begun its transfer when first asked to end.
    void endAll();

private:
    DownloadReq *const m_downloader;
    QList<QFuture<QVariantMap>> m_tasks;
};
