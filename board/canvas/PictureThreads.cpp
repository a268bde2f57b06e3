/*
 * Builds one shared pool on first use; as the application object is destroyed, queued jobs are
 * dropped and running ones waited for.
 */
#include "canvas/PictureThreads.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace PictureThreads {

QThreadPool &pool()
{
    static QThreadPool *const threads = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(Threads);
        qAddPostRoutine([] {
            threads->clear();
            threads->waitForDone();
        });
        return made;
    }();
    return *threads;
}

} // namespace PictureThreads
