#pragma once

#include <QMutex>
#include <QObject>
#include <QVariantMap>

class QNetworkReply;

// Fetches one file from an http or https address into memory, reports the
// transfer's progress and can be cancelled from any thread. downloadFile()
// blocks its pool thread; one transfer at a time per object.
class DownloadReq : public QObject
{
    Q_OBJECT

public:
    explicit DownloadReq(QObject *parent = nullptr);

    // {"state": "1", "data": body}, {"state": "3", "code": "取消下载"} when
    // cancelled, {"state": "2", "code": "网络异常"} on any other failure: a
    // network or TLS error, a status other than 2xx, an unsafe or endless
    // redirect, an address that is not http or https, or no data for the idle
    // time-out. Sends no header of the system's own (no token).
    QVariantMap downloadFile(const QString &url);
    // Ends the transfer in progress, if any; callable from any thread.
    void cancelFile();

signals:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    QMutex m_mutex;
    QNetworkReply *m_running = nullptr; // guarded by m_mutex
    const int m_idleTimeoutMs;
};
