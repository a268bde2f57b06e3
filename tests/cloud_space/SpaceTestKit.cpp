/*
 * Drives the client's background work to its end on the calling thread, and reads the resulting
 * rows from the file model.
 */
#include "SpaceTestKit.h"

#include "FileManager.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include <QThreadPool>
#include <QtTest>

namespace SpaceTestKit {

void settle()
{
    // A delivered reply can start new work or schedule a deletion, so one round may not be enough.
    // Deferred deletions are sent explicitly because processEvents() alone may leave them pending.
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
    }
}

QStringList ids(const CommonModel *model)
{
    QStringList list;
    for (int i = 0; i < model->count(); ++i)
        list.append(static_cast<FileModelItem *>(model->get(i))->id());
    return list;
}

bool listed(FileManager &manager, int rows)
{
    manager.reSearch();
    settle();
    return !manager.loading() && manager.fileModel()->count() == rows;
}

} // namespace SpaceTestKit
