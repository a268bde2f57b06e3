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

// The name of the first of the request's headers that cannot go out as
// given: a name that is not a token, or a name or value holding CR, LF or
// NUL (libcurl would end the header there or start another); a null array
// when all can.
QByteArray unsendableHeader(const QNetworkRequest &request);

// The request's headers as libcurl takes them (free with
// curl_slist_free_all). Host, Connection and Content-Length are libcurl's,
// and so are cookies unless the request carries its own.
// Only for a request that unsendableHeader() passed.
curl_slist *headerList(const QNetworkRequest &request);

// Points the transfer at `proxy`; a default proxy leaves libcurl to the
// environment (http_proxy, https_proxy, all_proxy, no_proxy). False, with
// the reason, for a proxy type that HTTP cannot use.
bool applyProxy(CURL *easy, const QNetworkProxy &proxy, QString &refusal);

// Verifies the peer against the system's certificates and those that
// `configuration` adds. libcurl reads one bundle file and keeps what it
// parsed for the thread's later connections; a configuration that adds
// certificates gets a bundle file of its own, made once per process.
void applyAuthorities(CURL *easy, const QSslConfiguration &configuration);

// The redirect policy in force for the request, the manager's one standing
// in where the request names none.
QNetworkRequest::RedirectPolicy redirectPolicy(const QNetworkRequest &request,
                                               QNetworkRequest::RedirectPolicy managerPolicy);

QNetworkReply::NetworkError errorForCode(CURLcode code);
QNetworkReply::NetworkError errorForStatus(int status);

} // namespace CurlRequestParts
