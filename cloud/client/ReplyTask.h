#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QVariantMap>
#include <QtConcurrent>

// The way the plug-ins' managers reach a server: `work` runs on the global
// thread pool and returns a reply map; `done` gets that map on the GUI thread
// through a future watcher owned by `manager`, which then deletes itself.
// Nothing is delivered once the manager is gone. The work must touch nothing
// of the manager, or the manager must see the returned task finished before
// it goes (users link Qt5::Concurrent).
template <typename Work, typename Done> QFuture<QVariantMap> runReplyTask(QObject *manager, Work work, Done done)
{
    auto *watcher = new QFutureWatcher<QVariantMap>(manager);
    QObject::connect(watcher, &QFutureWatcher<QVariantMap>::finished, manager, [watcher, done] {
        done(watcher->result());
        watcher->deleteLater();
    });
    const QFuture<QVariantMap> task = QtConcurrent::run(work);
    watcher->setFuture(task);
    return task;
}
