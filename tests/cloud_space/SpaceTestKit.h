#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class CommonModel;
class FileManager;

// Small helpers shared by the cloud-space tests.
namespace SpaceTestKit {

// Waits until the global thread pool is idle and the replies it produced have
// been delivered on this thread.
void settle();
// The ids of the model's rows, in order.
QStringList ids(const CommonModel *model);
// A manager of the given resource type whose first page has arrived.
bool listed(FileManager &manager, int rows);

} // namespace SpaceTestKit

// Records the addresses the desktop would have opened, as a handler given to
// QDesktopServices::setUrlHandler.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};
