// Save-as of a file row: the file's download address from the cloud server,
// the transfer into the chosen file, and the progress and outcome in the row.
#include "FileManager.h"

#include "DownloadReq.h"
#include "GuiCall.h"
#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "SpaceConstants.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include <QTimer>

void FileManager::downloadFile(int index, const QString &filePath)
{
    FileModelItem *item = row(index);
    if (!item)
        return;
    const RowRef target(item);
    const QPointer<FileManager> guard(this);
    const QString id = item->id();
    runReplyTask(
        this,
        [guard, target, id, filePath] {
            const QVariantMap address = HttpReq::instance()->downloadResource(id);
            if (!ReplyMap::isSuccess(address))
                return address;
            // Its own downloader, living in this task; every report reaches
            // the row on the GUI thread, after the "downloading" below.
            DownloadReq downloader;
            QObject::connect(&downloader, &DownloadReq::downloadProgress,
                             [guard, target](qint64 received, qint64 total) {
                                 callOnGui(guard, [target, received, total](FileManager *manager) {
                                     manager->showSaveProgress(target, received, total);
                                 });
                             });
            callOnGui(guard, [target](FileManager *manager) {
                manager->showDownload(target, SpaceConstants::downloadDownloading, 0);
            });
            // Written as it arrives; the file is replaced only by a whole body.
            return downloader.downloadFile(address.value(QStringLiteral("data")).toString(), filePath);
        },
        [this, target](const QVariantMap &reply) {
            showDownload(target,
                         ReplyMap::isSuccess(reply) ? SpaceConstants::downloadSuccess : SpaceConstants::downloadError);
            QTimer::singleShot(SpaceConstants::downloadOutcomeMs, this,
                               [this, target] { showDownload(target, SpaceConstants::downloadNormal); });
        });
}

void FileManager::showDownload(const RowRef &item, const char *state, int progress)
{
    // A row that has left the list (a new listing, a removal) is not touched;
    // the file is written all the same.
    if (indexOf(item) < 0)
        return;
    item->setDownloadState(QLatin1String(state));
    if (progress >= 0)
        item->setDownloadProgress(progress);
    refreshRow(item);
}

void FileManager::showSaveProgress(const RowRef &item, qint64 received, qint64 total)
{
    int progress = indexOf(item) < 0 ? -1 : item->downloadProgress();
    // Without a known total (0, or -1 while the server has not stated it)
    // the percentage stays where it is.
    if (total > 0)
        progress = qBound(0, int(float(received) / float(total) * 100.0f), 100);
    showDownload(item, SpaceConstants::downloadDownloading, progress);
}
