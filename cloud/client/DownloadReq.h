#pragma once

#include <QMutex>
#include <QObject>
#include <QVariantMap>

struct ClientSettings;
class QIODevice;
class QNetworkReply;

// Fetches one file from an http or https address, into memory or straight
// into a file, reports the transfer's progress and can be cancelled from any
// thread. Both downloads block their pool thread; one transfer at a time per
// object.
class DownloadReq : public QObject
{
    Q_OBJECT

public:
    explicit DownloadReq(QObject *parent = nullptr);

    // {"state": "1", "data": body}, {"state": "3", "code": "取消下载"} when
    // cancelled, {"state": "2", "code": "下载超时，请检查网络"} when the
    // transfer stalled (no data for the idle time-out), went slower than the
    // client settings' pace for its window or ran past their backstop, and
    // {"state": "2", "code": "网络异常"} on any other failure: a network or
    // TLS error, a status other than 2xx, an unsafe or endless redirect, an
    // address that is not http or https, a body that differs from its
    // Content-Length or comes compressed, headers over their limit, or a body
    // over the memory limit (1 GiB at most; downloadFile(url, filePath) takes
    // any size). Sends no header of the system's own (no token).
    QVariantMap downloadFile(const QString &url);
    // The same, with the body written to filePath as it arrives: the file is
    // replaced only when the whole body came, and "data" is filePath. The
    // body may be as large as its stated length (4 GiB at most when none is
    // stated); a stated length that the disk has no room for fails before
    // the first byte. When the local file could not be written whole, or
    // would not fit, the "2" map also holds "localFile": true
    // (isLocalFileFailure).
    QVariantMap downloadFile(const QString &url, const QString &filePath);
    static bool isLocalFileFailure(const QVariantMap &reply);
    // Ends the transfer in progress, if any; callable from any thread.
    void cancelFile();

signals:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    DownloadReq(const ClientSettings &settings, QObject *parent);
    // The reply map without "data"; on success the body is in body or sink.
    // `received` counts the body's bytes that arrived.
    QVariantMap transfer(const QString &address, QIODevice *sink, QByteArray &body, qint64 &received);

    QMutex m_mutex;
    QNetworkReply *m_running = nullptr; // guarded by m_mutex
    const int m_idleTimeoutMs;
    const int m_maxHeaderBytes;
    const qint64 m_maxMemoryBytes;
};
