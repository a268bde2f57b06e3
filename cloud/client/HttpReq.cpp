/*
 * Carries out the blocking HTTP exchanges behind the client's operations. An operation fills an
 * ApiRequest, directly or through get(), postJson() or postForm(), and exchange() turns it into a
 * network request, waits for the reply and decodes its JSON into a map. The decoded map then
 * passes through filterHandled(), unless the request opts out, so that an expired login is noticed
 * in one place.
 */
#include "HttpReq.h"

#include "SingleInstance.h"

#include "CheckedNetworkAccess.h"
#include "CloudUrl.h"
#include "Global.h"
#include "ReplyMap.h"
#include "ReplyWaiter.h"

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>

HttpReq::HttpReq(const ClientSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

HttpReq *HttpReq::instance(QObject *parent)
{
    // The settings are loaded when the object is created and are const from then on, so requests
    // keep using those values.
    return singleInstance<HttpReq>([parent] { return new HttpReq(ClientSettings::load(), parent); });
}

void HttpReq::filterHandled(const QVariantMap &reply)
{
    // Compared as text, so a JSON number 106 matches just as the string "106" does.
    if (reply.value(QStringLiteral("state")).toString() == QLatin1String("106"))
        emit loginOverdue();
}

QUrl HttpReq::cloudUrl(const char *path, const QueryItems &query) const
{
    return CloudUrl::join(m_settings.cloudBaseUrl, QLatin1String(path), query);
}

QVariantMap HttpReq::exchange(const ApiRequest &api)
{
    // The multipart outlives the manager and the reply that reads it.
    QScopedPointer<QHttpMultiPart> multiPart;
    CheckedNetworkAccess manager;
    QNetworkRequest request(api.url);

    if (api.body == ApiRequest::Body::Multipart) {
        multiPart.reset(new QHttpMultiPart(QHttpMultiPart::FormDataType));
        for (const auto &field : api.formParts) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"") + field.first + '"');
            part.setBody(field.second);
            multiPart->append(part);
        }
        // Must name the same boundary that multiPart writes between its parts, or the server could
        // not split the body.
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("multipart/form-data; boundary=") + multiPart->boundary());
    } else if (api.body == ApiRequest::Body::Json || api.jsonContentType) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    }
    ReplyWaiter::requestUncompressed(request);
    if (api.withToken) {
        // Sent even when empty (logged out): a null value would drop the header.
        const QByteArray token = Global::instance()->token().toUtf8();
        request.setRawHeader("token", token.isNull() ? QByteArray("") : token);
    }

    QNetworkReply *reply = nullptr;
    // sendCustomRequest() takes the verb as given, so a DELETE can carry a JSON or multipart body,
    // which deleteResource() has no parameter for.
    switch (api.body) {
    case ApiRequest::Body::None:
        reply = manager.sendCustomRequest(request, api.verb);
        break;
    case ApiRequest::Body::Json:
        reply = manager.sendCustomRequest(request, api.verb, api.json);
        break;
    case ApiRequest::Body::Multipart:
        reply = manager.sendCustomRequest(request, api.verb, multiPart.data());
        break;
    }

    const ReplyWaiter::Result result = ReplyWaiter(m_settings.requestTimeoutMs, 0)
                                           .limitSize(m_settings.maxReplyBytes, m_settings.maxHeaderBytes)
                                           .wait(reply);
    reply->deleteLater();
    // Returns before the filter: a failed transfer has no state from the server and must not be
    // taken for an overdue login.
    if (result.failed())
        return ReplyMap::networkError("HttpReq");

    const QVariantMap map = ReplyMap::fromJsonBody(result.body);
    if (api.filtered)
        filterHandled(map);
    return map;
}

QVariantMap HttpReq::postJson(const char *path, const QByteArray &json, const QByteArray &verb)
{
    ApiRequest api;
    api.verb = verb;
    api.url = cloudUrl(path);
    api.body = ApiRequest::Body::Json;
    api.json = json;
    return exchange(api);
}

QVariantMap HttpReq::postForm(const char *path, const QList<QPair<QByteArray, QByteArray>> &parts,
                              const QByteArray &verb)
{
    // An empty list of parts still makes a multipart request, as exitLogin() needs.
    ApiRequest api;
    api.verb = verb;
    api.url = cloudUrl(path);
    api.body = ApiRequest::Body::Multipart;
    api.formParts = parts;
    return exchange(api);
}

QVariantMap HttpReq::get(const QUrl &url)
{
    // Relies on the defaults of ApiRequest: verb GET, no body, token sent, reply filtered.
    ApiRequest api;
    api.url = url;
    return exchange(api);
}
