/*
 * Turns a request into one of the program's own replies: a RefusedReply when the scheme is not
 * http or https or the method is empty, otherwise a CurlReply. What the reply needs is gathered in
 * one Setup from the request and from the manager's state at that moment, so a proxy or pace set
 * later does not reach a reply already made. The size limits are set on the reply before the
 * caller gets it. The first request that passes both checks also logs the manager's settings that
 * have no effect.
 */
#include "CheckedNetworkAccess.h"

#include "BoundedCookieJar.h"
#include "ClientSettings.h"
#include "CurlReply.h"
#include "CurlRequestParts.h"
#include "RefusedReply.h"

#include <QMetaMethod>
#include <QNetworkCookieJar>
#include <QtDebug>

namespace {

// An empty result means there is no method to send: the operation is unknown, or it is custom and
// its attribute is missing or empty. createRequest refuses such a request.
QByteArray verbOf(QNetworkAccessManager::Operation operation, const QNetworkRequest &request)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    case QNetworkAccessManager::GetOperation:
        return "GET";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::DeleteOperation:
        return "DELETE";
    case QNetworkAccessManager::CustomOperation:
        return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    case QNetworkAccessManager::UnknownOperation:
        break;
    }
    return {};
}

} // namespace

CheckedNetworkAccess::CheckedNetworkAccess(QObject *parent)
    : QNetworkAccessManager(parent)
    , m_pace(ClientSettings::load().pace())
{
    // The manager takes ownership of the jar and deletes it when a caller sets another.
    setCookieJar(new BoundedCookieJar);
}

QNetworkReply *CheckedNetworkAccess::createRequest(Operation operation, const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    // QUrl keeps schemes in lower case, so "HTTPS" in an address matches too. A relative address
    // has an empty scheme and is refused.
    const QString scheme = request.url().scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // The user info and the query may hold passwords or tokens, and this text goes to the log.
        const QString text = tr("The address %1 is not fetched: only http and https addresses are")
                                 .arg(request.url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        qWarning().noquote() << "CheckedNetworkAccess:" << text;
        return new RefusedReply(operation, request, QNetworkReply::ProtocolUnknownError, text, this);
    }
    CurlReply::Setup setup;
    setup.verb = verbOf(operation, request);
    if (setup.verb.isEmpty())
        return new RefusedReply(operation, request, QNetworkReply::ProtocolInvalidOperationError,
                                tr("The request names no method"), this);
    logUnusedSettings();
    setup.request = request;
    setup.outgoing = outgoingData;
    setup.proxy = proxy();
    setup.redirectPolicy = CurlRequestParts::redirectPolicy(request, redirectPolicy());
    setup.cookies = cookieJar();
    // The request's own time-out wins only when it is positive: 5000 on the request and 60000 on
    // the manager give 5000, while 0 on the request gives 60000.
    setup.transferTimeoutMs = request.transferTimeout() > 0 ? request.transferTimeout() : transferTimeout();
    setup.pace = m_pace;
    auto *reply = new CurlReply(setup, this);
    reply->limitBody(m_maxBodyBytes);
    reply->limitHead(m_maxHeadBytes);
    return reply;
}

void CheckedNetworkAccess::logUnusedSettings()
{
    if (m_settingsLogged)
        return;
    // One round of warnings for each manager: a cache, factory or signal connection added after
    // this is not reported.
    m_settingsLogged = true;
    if (cache())
        qWarning() << "CheckedNetworkAccess: replies are not cached; the cache set is not used";
    if (proxyFactory())
        qWarning() << "CheckedNetworkAccess: the proxy factory is not asked; set a proxy or use the environment";
    if (isStrictTransportSecurityEnabled())
        qWarning() << "CheckedNetworkAccess: Strict-Transport-Security is not kept; ask for https addresses";
    const auto connected = [this](auto signal) { return isSignalConnected(QMetaMethod::fromSignal(signal)); };
    if (connected(&QNetworkAccessManager::authenticationRequired) ||
        connected(&QNetworkAccessManager::proxyAuthenticationRequired))
        qWarning() << "CheckedNetworkAccess: credentials are not asked for; put them in the address or the proxy";
    if (connected(&QNetworkAccessManager::sslErrors))
        qWarning() << "CheckedNetworkAccess: certificate errors fail the reply and are never ignored";
}
