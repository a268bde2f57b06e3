#include "CheckedNetworkAccess.h"

#include "StrictHttpReply.h"

namespace {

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

QNetworkReply *CheckedNetworkAccess::createRequest(Operation operation, const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    const QString scheme = request.url().scheme();
    const QByteArray verb = verbOf(operation, request);
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || verb.isEmpty())
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    return new StrictHttpReply(verb, request, outgoingData, this);
}
