#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>

#include <curl/curl.h>

class QNetworkProxy;
class QNetworkRequest;
class QSslConfiguration;

// How a QNetworkRequest and the manager's settings become libcurl options,
// and how libcurl's and the server's answers become a reply's error.
namespace CurlRequestParts {

// The request's headers as libcurl takes them (free with
// curl_slist_free_all). Host, Connection and Content-Length are libcurl's.
curl_slist *headerList(const QNetworkRequest &request, const QByteArray &cookies);

// Points the transfer at `proxy`; a default proxy leaves libcurl to the
// environment (http_proxy, https_proxy, all_proxy, no_proxy). False, with
// the reason, for a proxy type that HTTP cannot use.
bool applyProxy(CURL *easy, const QNetworkProxy &proxy, QString &refusal);

// The certificates (DER) that `configuration` trusts beyond the system's.
QList<QByteArray> addedAuthorities(const QSslConfiguration &configuration);

// The redirect policy in force for the request, the manager's one standing
// in where the request names none.
QNetworkRequest::RedirectPolicy redirectPolicy(const QNetworkRequest &request,
                                               QNetworkRequest::RedirectPolicy managerPolicy);

QNetworkReply::NetworkError errorForCode(CURLcode code);
QNetworkReply::NetworkError errorForStatus(int status);

} // namespace CurlRequestParts
