#pragma once

#include "DownloadTasks.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

class DownloadReq;
class FileModelItem;

// Opens a courseware row (QML singleton "CoursewareDownloadManager"): takes
// its copy in the cache folder, or downloads it there first while the download
// dialog shows the progress, and reports the file with
// downloadCoursewareSuccess(). The setters emit their signal on every call.
//
// The cache file is "<temp folder>/<id><update time without blanks, colons
// and hyphens>.oxlf". An id and time that do not make one plain file name are
// refused; the file is written whole or not at all, and an empty body is not
// kept, so a file in the cache is always a complete copy.
class CoursewareDownloadManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FileModelItem *fileModelItem READ fileModelItem WRITE setFileModelItem NOTIFY fileModelItemChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY downloadingChanged)
    Q_PROPERTY(int downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
    Q_PROPERTY(qint64 received READ received NOTIFY receivedChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY totalChanged)
    Q_PROPERTY(qint64 speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(int remainingTime READ remainingTime NOTIFY remainingTimeChanged)

public:
    explicit CoursewareDownloadManager(QObject *parent = nullptr);
    // Ends a running download first: its task uses the downloader.
    ~CoursewareDownloadManager() override;

    FileModelItem *fileModelItem() const { return m_fileModelItem; }
    void setFileModelItem(FileModelItem *item);
    bool downloading() const { return m_downloading; }
    int downloadProgress() const { return m_downloadProgress; }
    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }
    qint64 speed() const { return m_speed; }
    int remainingTime() const { return m_remainingTime; }

    // Opens the row in fileModelItem.
    Q_INVOKABLE void downloadCourseware();
    // Ends the transfer in progress, if any.
    Q_INVOKABLE void cancelCourseware();

    // The cache file name of a row, "" when it would not be one plain name.
    static QString cacheFileName(const QString &id, const QString &updateTime);

signals:
    void fileModelItemChanged();
    void downloadingChanged();
    void downloadProgressChanged();
    void receivedChanged();
    void totalChanged();
    void speedChanged();
    void remainingTimeChanged();
    void error(QVariantMap err);
    void downloadCoursewareSuccess(QString filePath, QString resourceName);

private:
    void setDownloading(bool downloading);
    void setDownloadProgress(int progress);
    void setReceived(qint64 received);
    void setTotal(qint64 total);
    void setSpeed(qint64 speed);
    void setRemainingTime(int seconds);

    // A transfer of `opening` starts: the dialog shows for it with
    // everything at 0.
    void startTransfer(quint64 opening);
    void onProgress(qint64 received, qint64 total);
    void finish(quint64 opening, const QString &path, const QString &resourceName, const QVariantMap &reply);
    static QVariantMap cacheFailure();

    QPointer<FileModelItem> m_fileModelItem;
    bool m_downloading = false;
    int m_downloadProgress = 0;
    qint64 m_received = 0;
    qint64 m_total = 0;
    qint64 m_speed = 0;
    int m_remainingTime = 0;

    DownloadReq *const m_downloadReq;
    DownloadTasks m_downloadTasks; // pool tasks of openings that may still run
    // Since the last update of the progress; invalid until a transfer's first report.
    QElapsedTimer m_sinceUpdate;
    // Counts the openings sent to the server.
    quint64 m_openings = 0;
    // The openings whose transfer began and has not ended: the dialog shows
    // while any is left, so an opening hides only the dialog it showed.
    QSet<quint64> m_transferring;
};
