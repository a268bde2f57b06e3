#include "DownloadReq.h"

#include "ClientSettings.h"
#include "ReplyWaiter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

constexpr int maximumRedirects = 5;

QVariantMap failure(const char *code, const char *state)
{
    return {{QStringLiteral("state"), QLatin1String(state)},
            {QStringLiteral("code"), QCoreApplication::translate("DownloadReq", code)}};
}

} // namespace

DownloadReq::DownloadReq(QObject *parent)
    : QObject(parent)
    , m_idleTimeoutMs(ClientSettings::load().idleTimeoutMs)
{
}

QVariantMap DownloadReq::downloadFile(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        qDebug() << "DownloadReq: refused a download address with the scheme" << url.scheme();
        return failure("网络异常", "2");
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed only when they keep or raise the scheme's
    // safety (never https to http), and only a few times.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    QNetworkReply *reply = manager.get(request);
    {
        QMutexLocker lock(&m_mutex);
        m_running = reply;
    }
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadReq::downloadProgress);

    const ReplyWaiter::Result result = ReplyWaiter(0, m_idleTimeoutMs).wait(reply);
    {
        QMutexLocker lock(&m_mutex);
        if (m_running == reply)
            m_running = nullptr;
    }
    delete reply;

    if (result.timedOut)
        return failure("网络异常", "2");
    if (result.error == QNetworkReply::OperationCanceledError)
        return failure("取消下载", "3");
    // A redirect that was not followed is no success either.
    if (result.failed() || result.status < 200 || result.status > 299)
        return failure("网络异常", "2");
    return {{QStringLiteral("state"), QStringLiteral("1")}, {QStringLiteral("data"), result.body}};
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
