/*
 * Builds each request from the base address and the current token, waits for the reply within the
 * configured limits and turns its body into a map. Both public queries go through get(), which
 * also checks the parsed reply for an overdue login.
 */
#include "HttpReq.h"

#include "CheckedNetworkAccess.h"
#include "ClientSettings.h"
#include "CloudPaths.h"
#include "CloudUrl.h"
#include "Global.h"
#include "ReplyMap.h"
#include "ReplyWaiter.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

HttpReq *HttpReq::instance(QObject *)
{
    // The settings are loaded once, on the first call; later changes to them do not reach this
    // object.
    static HttpReq *const shared = new HttpReq(ClientSettings::load());
    return shared;
}

HttpReq::HttpReq(const ClientSettings &settings)
    : m_baseUrl(settings.cloudBaseUrl)
    , m_timeoutMs(settings.requestTimeoutMs)
    , m_maxReplyBytes(settings.maxReplyBytes)
    , m_maxHeaderBytes(settings.maxHeaderBytes)
{
}

QVariantMap HttpReq::getSessionUserByToken()
{
    return get(CloudUrl::join(m_baseUrl, QLatin1String(CloudPaths::sessionUserByToken)));
}

QVariantMap HttpReq::getUserInfo(const QString &telephone)
{
    return get(
        CloudUrl::join(m_baseUrl, QLatin1String(CloudPaths::userInfo), {{QStringLiteral("telephone"), telephone}}));
}

void HttpReq::filterHandled(const QVariantMap &reply)
{
    // Through toString() a numeric 106 matches as well as the text.
    if (reply.value(QStringLiteral("state")).toString() == QLatin1String("106"))
        emit loginOverdue();
}

QVariantMap HttpReq::get(const QUrl &url)
{
    // Local to the call because a manager belongs to the thread that creates it. The reply,
    // declared later, is destroyed first.
    CheckedNetworkAccess manager;
    QNetworkRequest request(url);
    // Sent even when empty (signed out): a null value would drop the header.
    const QByteArray token = Global::instance()->token().toUtf8();
    request.setRawHeader("token", token.isNull() ? QByteArray("") : token);
    ReplyWaiter::requestUncompressed(request);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    const ReplyWaiter::Result result =
        ReplyWaiter(m_timeoutMs, 0).limitSize(m_maxReplyBytes, m_maxHeaderBytes).wait(reply.get());
    // Returns before filterHandled(), so a network failure never emits loginOverdue().
    if (result.failed())
        return ReplyMap::networkError("HttpReq");
    const QVariantMap map = ReplyMap::fromJsonBody(result.body);
    filterHandled(map);
    return map;
}
