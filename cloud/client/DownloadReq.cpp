#include "DownloadReq.h"

#include "CheckedNetworkAccess.h"
#include "ClientSettings.h"
#include "ReplyWaiter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

constexpr int maximumRedirects = 5;
constexpr qint64 ReadBufferBytes = 4 << 20;

QVariantMap failure(const char *code, const char *state)
{
    return {{QStringLiteral("state"), QLatin1String(state)},
            {QStringLiteral("code"), QCoreApplication::translate("DownloadReq", code)}};
}

const QString localFileKey = QStringLiteral("localFile");

QVariantMap localFileFailure()
{
    QVariantMap reply = failure("网络异常", "2");
    reply.insert(localFileKey, true);
    return reply;
}

QVariantMap localFileFailure(const QSaveFile &file)
{
    qDebug() << "DownloadReq: cannot write" << file.fileName() << ":" << file.errorString();
    return localFileFailure();
}

// The space free where `sink`, a file, is written; -1 for a sink in memory.
qint64 bytesFreeFor(const QIODevice *sink)
{
    const auto *file = qobject_cast<const QFileDevice *>(sink);
    return file ? QStorageInfo(QFileInfo(file->fileName()).absolutePath()).bytesAvailable() : -1;
}

QVariantMap success(const QVariant &data)
{
    return {{QStringLiteral("state"), QStringLiteral("1")}, {QStringLiteral("data"), data}};
}

} // namespace

DownloadReq::DownloadReq(QObject *parent)
    : DownloadReq(ClientSettings::load(), parent)
{
}

DownloadReq::DownloadReq(const ClientSettings &settings, QObject *parent)
    : QObject(parent)
    , m_idleTimeoutMs(settings.idleTimeoutMs)
    , m_maxHeaderBytes(settings.maxHeaderBytes)
    , m_maxMemoryBytes(qMin<qint64>(settings.maxMemoryDownloadBytes, ReplyWaiter::MaxBodyInMemory))
{
}

QVariantMap DownloadReq::downloadFile(const QString &address)
{
    QByteArray body;
    qint64 received = 0;
    const QVariantMap outcome = transfer(address, nullptr, body, received);
    return outcome.isEmpty() ? success(body) : outcome;
}

QVariantMap DownloadReq::downloadFile(const QString &address, const QString &filePath)
{
    QSaveFile file(filePath);
    // Unbuffered, so that a short write (a full disk, a size limit) shows in
    // the count written instead of passing unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return localFileFailure(file);
    QByteArray unused;
    qint64 received = 0;
    const QVariantMap outcome = transfer(address, &file, unused, received);
    // On failure the save file is discarded: the old file stays. A file that
    // took fewer bytes than came failed here, not on the network.
    if (!outcome.isEmpty())
        return file.error() == QFileDevice::NoError && file.pos() == received ? outcome : localFileFailure(file);
    if (!file.commit())
        return localFileFailure(file);
    return success(filePath);
}

bool DownloadReq::isLocalFileFailure(const QVariantMap &reply)
{
    return reply.value(localFileKey).toBool();
}

QVariantMap DownloadReq::transfer(const QString &address, QIODevice *sink, QByteArray &body, qint64 &received)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        qDebug() << "DownloadReq: refused a download address with the scheme" << url.scheme();
        return failure("网络异常", "2");
    }

    CheckedNetworkAccess manager;
    QNetworkRequest request(url);
    // Redirects are followed only when they keep or raise the scheme's
    // safety (never https to http), and only a few times.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    ReplyWaiter::requestUncompressed(request);
    QNetworkReply *reply = manager.get(request);
    // The network thread stops reading once this much waits for the sink.
    reply->setReadBufferSize(ReadBufferBytes);
    {
        QMutexLocker lock(&m_mutex);
        m_running = reply;
    }
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadReq::downloadProgress);
    // A file may be as large as its stated length, when the disk has room
    // for it: one that cannot fit is given up before its first byte. Judged
    // in this thread, where the reply lives (this object may live in another).
    bool noRoom = false;
    if (sink) {
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, sink, &noRoom] {
            bool stated = false;
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
            const qint64 free = bytesFreeFor(sink);
            if (!stated || free < 0 || length <= free || reply->isFinished())
                return;
            qDebug() << "DownloadReq: the file needs" << length << "bytes," << free << "are free";
            noRoom = true;
            reply->abort();
        });
    }

    ReplyWaiter waiter(0, m_idleTimeoutMs);
    waiter.limitSize(sink ? 0 : m_maxMemoryBytes, m_maxHeaderBytes).streamTo(sink);
    ReplyWaiter::Result result = waiter.wait(reply);
    received = result.bodyBytes;
    {
        QMutexLocker lock(&m_mutex);
        if (m_running == reply)
            m_running = nullptr;
    }
    delete reply;

    if (noRoom)
        return localFileFailure();
    if (result.timedOut) {
        qDebug() << "DownloadReq: gave up on" << url.host() << ":" << result.errorText;
        return failure("下载超时，请检查网络", "2");
    }
    if (result.error == QNetworkReply::OperationCanceledError && !result.tooLarge && !result.incomplete)
        return failure("取消下载", "3");
    // A redirect that was not followed is no success either, nor a body in a
    // coding that was not asked for.
    const bool plain = result.contentEncoding.isEmpty() || result.contentEncoding == "identity";
    if (result.failed() || result.status < 200 || result.status > 299 || !plain) {
        if (result.tooLarge || result.incomplete)
            qDebug() << "DownloadReq: the body of" << url.host() << "is over the limit or incomplete";
        return failure("网络异常", "2");
    }
    body = std::move(result.body);
    return {};
}

void DownloadReq::cancelFile()
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return;
    // The reply belongs to the downloading thread: close it there. The call is
    // dropped if the reply is gone by then; a finished reply keeps its result.
    QNetworkReply *reply = m_running;
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->close();
        },
        Qt::QueuedConnection);
}
