/*
 * Turns the current courseware row into a local file path, from the cache folder at once or
 * through a download on a pool thread. downloadCourseware() numbers an opening that needs the
 * server; its task asks for the address, has startTransfer() reset the dialog, then waits in the
 * downloader, whose reports reach onProgress(). finish() takes the task's reply, hides the dialog
 * once no transfer is left, and ends in a success or an error signal.
 */
#include "CoursewareDownloadManager.h"

#include "DownloadReq.h"
#include "Global.h"
#include "GuiCall.h"
#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "SpaceConstants.h"
#include "model/FileModelItem.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// m_downloadTasks is built from m_downloadReq, so the header must keep declaring the downloader
// first.
CoursewareDownloadManager::CoursewareDownloadManager(QObject *parent)
    : QObject(parent)
    , m_downloadReq(new DownloadReq(this))
    , m_downloadTasks(m_downloadReq)
{
    // The downloader lives on this thread, so its reports arrive here.
    connect(m_downloadReq, &DownloadReq::downloadProgress, this, &CoursewareDownloadManager::onProgress);
}

CoursewareDownloadManager::~CoursewareDownloadManager()
{
    // The downloader is a child object, deleted only in the QObject destructor after this body, so
    // it still exists while the tasks end.
    m_downloadTasks.endAll();
}

void CoursewareDownloadManager::setFileModelItem(FileModelItem *item)
{
    m_fileModelItem = item;
    emit fileModelItemChanged();
}

void CoursewareDownloadManager::setDownloading(bool downloading)
{
    m_downloading = downloading;
    emit downloadingChanged();
}

void CoursewareDownloadManager::setDownloadProgress(int progress)
{
    m_downloadProgress = progress;
    emit downloadProgressChanged();
}

void CoursewareDownloadManager::setReceived(qint64 received)
{
    m_received = received;
    emit receivedChanged();
}

void CoursewareDownloadManager::setTotal(qint64 total)
{
    m_total = total;
    emit totalChanged();
}

void CoursewareDownloadManager::setSpeed(qint64 speed)
{
    m_speed = speed;
    emit speedChanged();
}

void CoursewareDownloadManager::setRemainingTime(int seconds)
{
    m_remainingTime = seconds;
    emit remainingTimeChanged();
}

QString CoursewareDownloadManager::cacheFileName(const QString &id, const QString &updateTime)
{
    static const QRegularExpression stripped(QLatin1String(SpaceConstants::cacheTimeStripped));
    // Id "7" with time "12:30:05" gives "7123005.oxlf". A changed update time makes another name,
    // so an old copy is not taken for the new version.
    const QString name = id + QString(updateTime).remove(stripped) + QLatin1String(SpaceConstants::cacheSuffix);
    // A separator could lead out of the temp folder. The leading dot also catches an empty id with
    // an empty time, which would leave the bare suffix.
    const bool plain = !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/')) &&
                       !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
    return plain ? name : QString();
}

QVariantMap CoursewareDownloadManager::cacheFailure()
{
    return {{QStringLiteral("state"), 2}, {QStringLiteral("code"), tr("下载课件失败")}};
}

void CoursewareDownloadManager::downloadCourseware()
{
    if (!m_fileModelItem)
        return;
    // The row may be deleted by a new listing while this runs: its values are
    // copied now.
    const QString id = m_fileModelItem->id();
    const QString resourceName = m_fileModelItem->resourceName();
    const QString fileName = cacheFileName(id, m_fileModelItem->updateTime());
    if (fileName.isEmpty()) {
        qDebug() << "CoursewareDownloadManager: refused a cache name from the server's id and update time";
        emit error(cacheFailure());
        return;
    }
    const QString tempDir = Global::instance()->tempDir();
    const QString path = tempDir + QLatin1Char('/') + fileName;
    if (QFileInfo(path).isFile()) {
        emit downloadCoursewareSuccess(path, resourceName);
        return;
    }

    // Taken only after the cache check, as a cached file starts no transfer.
    const quint64 opening = ++m_openings;
    const QPointer<CoursewareDownloadManager> guard(this);
    DownloadReq *downloader = m_downloadReq;
    m_downloadTasks.add(runReplyTask(
        this,
        [guard, downloader, opening, id, tempDir, path] {
            const QVariantMap address = HttpReq::instance()->downloadResource(id);
            // A failure here comes before startTransfer(), so finish() finds no such opening in
            // m_transferring and leaves the dialog alone.
            if (!ReplyMap::isSuccess(address))
                return address;
            callOnGui(guard, [opening](CoursewareDownloadManager *manager) { manager->startTransfer(opening); });
            const QString url = address.value(QStringLiteral("data")).toString();
            // One transfer at a time: an earlier opening still running ends here.
            downloader->cancelFile();
            QDir().mkpath(tempDir);
            return downloader->downloadFile(url, path);
        },
        [this, opening, path, resourceName](const QVariantMap &reply) { finish(opening, path, resourceName, reply); }));
}

void CoursewareDownloadManager::finish(quint64 opening, const QString &path, const QString &resourceName,
                                       const QVariantMap &reply)
{
    // With openings 1 and 2 in the set, the end of 1 leaves {2} and the dialog stays; the end of 2
    // empties the set and hides it.
    if (m_transferring.remove(opening) && m_transferring.isEmpty())
        setDownloading(false);
    // Tested before the general failure, which would pass the downloader's reply on unchanged
    // instead of the cache message.
    if (DownloadReq::isLocalFileFailure(reply)) {
        emit error(cacheFailure());
        return;
    }
    if (!ReplyMap::isSuccess(reply)) {
        emit error(reply);
        return;
    }
    // QFileInfo gives size 0 for a missing file too, so that case also ends as an error.
    if (QFileInfo(path).size() == 0) {
        // An empty body is no courseware: later openings must not take it.
        QFile::remove(path);
        emit error(cacheFailure());
        return;
    }
    emit downloadCoursewareSuccess(path, resourceName);
}

void CoursewareDownloadManager::cancelCourseware()
{
    // Changes no state here: the dialog is hidden by finish() when the task returns.
    m_downloadReq->cancelFile();
}

void CoursewareDownloadManager::startTransfer(quint64 opening)
{
    m_transferring.insert(opening);
    // Without this the first report would be measured against the previous transfer's clock.
    m_sinceUpdate.invalidate();
    setDownloading(true);
    setDownloadProgress(0);
    setSpeed(0);
    setReceived(0);
    setTotal(0);
    setRemainingTime(0);
}

void CoursewareDownloadManager::onProgress(qint64 received, qint64 total)
{
    // The first report starts the clock; later ones update at most once a second.
    if (!m_sinceUpdate.isValid()) {
        m_sinceUpdate.start();
        return;
    }
    const qint64 elapsed = m_sinceUpdate.elapsed();
    if (elapsed < SpaceConstants::progressIntervalMs)
        return;
    m_sinceUpdate.restart();
    // A total of 0 or -1 (not stated) gives no percentage and no remaining
    // time; the texts stay within their ranges.
    const bool known = total > 0;
    setDownloadProgress(known ? qBound(0, int(float(received) / float(total) * 100.0f), 100) : 0);
    // Must run before setReceived(), because m_received still holds the count of the last update:
    // 3,000,000 after 1,000,000 bytes in 2000 ms gives 1,000,000 bytes a second.
    setSpeed(qMax<qint64>(0, qint64(float(received - m_received) / (float(elapsed) / 1000.0f))));
    setReceived(received);
    setTotal(known ? total : 0);
    // Uses the speed just set: 2,000,000 bytes left at 1,000,000 a second give 2 seconds. A speed
    // of 0 gives 0 and avoids the division.
    setRemainingTime(known && m_speed > 0 ? int(float(qMax<qint64>(0, total - received)) / float(m_speed)) : 0);
}
