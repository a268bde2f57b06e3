/*
 * Turns Qt request settings into what a libcurl easy handle takes, and turns libcurl codes and
 * HTTP statuses back into Qt network errors. Headers take two steps: unsendableHeader() checks
 * them, then headerList() copies them without checking again, so the order matters. applyProxy()
 * and applyAuthorities() set options straight on the handle and have to run before its transfer
 * starts. Nothing is kept between calls except the certificate digests and bundle files behind
 * applyAuthorities(), which threads share under a mutex.
 */
#include "CurlRequestParts.h"

#include <QDir>
#include <QMutex>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryFile>
#include <QtDebug>

#include <algorithm>
#include <map>
#include <memory>

namespace CurlRequestParts {

namespace {

// Compared in lower case, since HTTP header names ignore case. A request's own value for one of
// these could contradict the framing or connection handling that libcurl sets up.
bool isLibcurlsHeader(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower == "host" || lower == "connection" || lower == "content-length" || lower == "transfer-encoding";
}

curl_slist *append(curl_slist *list, const QByteArray &name, const QByteArray &value)
{
    // "Name;" sends a header with an empty value; "Name:" would drop it.
    const QByteArray line = value.isEmpty() ? name + ';' : name + ": " + value;
    // curl_slist_append copies the text, so the local line may go out of scope. For a null list
    // the returned pointer is the new first node, so the caller has to keep the result.
    return curl_slist_append(list, line.constData());
}

const QSet<QByteArray> &systemAuthorities()
{
    // Built on the first call and kept for the process, as loading and hashing the system's
    // certificates for each request would be costly. Certificates that the system gains later are
    // not seen until a restart.
    static const QSet<QByteArray> digests = [] {
        QSet<QByteArray> set;
        const QList<QSslCertificate> certificates = QSslConfiguration::systemCaCertificates();
        for (const QSslCertificate &certificate : certificates)
            set.insert(certificate.digest(QCryptographicHash::Sha256));
        return set;
    }();
    return digests;
}

} // namespace

QByteArray unsendableHeader(const QNetworkRequest &request)
{
    static const QByteArray punctuation = "!#$%&'*+-.^_`|~";
    const auto isTokenChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || punctuation.contains(c);
    };
    const auto breaksLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    const QList<QByteArray> names = request.rawHeaderList();
    for (const QByteArray &name : names) {
        const QByteArray value = request.rawHeader(name);
        // An empty name needs its own test, because all_of is true for an empty range. A null name
        // is returned as an empty but non-null array, since null tells the caller that nothing was
        // found.
        if (name.isEmpty() || !std::all_of(name.cbegin(), name.cend(), isTokenChar) ||
            std::any_of(value.cbegin(), value.cend(), breaksLine))
            return name.isNull() ? QByteArray("") : name;
    }
    return {};
}

curl_slist *headerList(const QNetworkRequest &request)
{
    curl_slist *list = nullptr;
    const QList<QByteArray> names = request.rawHeaderList();
    for (const QByteArray &name : names) {
        if (!isLibcurlsHeader(name))
            list = append(list, name, request.rawHeader(name));
    }
    // libcurl sends no User-Agent of its own accord, so a request without one gets this general
    // value.
    if (!request.hasRawHeader("User-Agent"))
        list = append(list, "User-Agent", "Mozilla/5.0");
    // The body goes at once; no server here waits for a request body's go-ahead.
    list = curl_slist_append(list, "Expect:");
    // libcurl adds "Accept: */*" unless asked not to.
    if (!request.hasRawHeader("Accept"))
        list = curl_slist_append(list, "Accept:");
    return list;
}

bool applyProxy(CURL *easy, const QNetworkProxy &proxy, QString &refusal)
{
    // A default proxy stands for the application's one. That can itself be of the default type,
    // and then the first case below returns without setting an option.
    const QNetworkProxy chosen =
        proxy.type() == QNetworkProxy::DefaultProxy ? QNetworkProxy::applicationProxy() : proxy;
    QByteArray scheme;
    switch (chosen.type()) {
    case QNetworkProxy::DefaultProxy:
        return true;
    case QNetworkProxy::NoProxy:
        // Only a proxy set on the manager is taken as a choice; an application
        // proxy of none is Qt's default and leaves the environment in force.
        if (proxy.type() == QNetworkProxy::NoProxy)
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        return true;
    case QNetworkProxy::HttpProxy:
        scheme = "http";
        break;
    case QNetworkProxy::Socks5Proxy:
        // With socks5h the proxy resolves the target's host name; plain socks5 would resolve it on
        // this machine, which fails for names that only the proxy's network knows.
        scheme = "socks5h";
        break;
    default:
        refusal = QStringLiteral("A caching proxy cannot carry these requests; set an HTTP or SOCKS5 proxy");
        return false;
    }
    // QUrl puts the text together so that an IPv6 host such as ::1 gets its brackets before the
    // port follows.
    QUrl address;
    address.setScheme(QString::fromLatin1(scheme));
    address.setHost(chosen.hostName());
    address.setPort(chosen.port());
    curl_easy_setopt(easy, CURLOPT_PROXY, address.toEncoded().constData());
    // Name and password go in options of their own, so characters such as '@' or ':' need no
    // escaping. libcurl copies string options, which lets these temporaries end with the
    // statement.
    if (!chosen.user().isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, chosen.user().toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, chosen.password().toUtf8().constData());
    }
    return true;
}

void applyAuthorities(CURL *easy, const QSslConfiguration &configuration)
{
    char *systemBundle = nullptr;
    // Asks for libcurl's built-in bundle path. The string belongs to libcurl and must not be
    // freed; null means that there is no such bundle, and the handle is then left as it is.
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &systemBundle);
    if (!systemBundle)
        return;
    // The bundle alone: with a certificate folder as well, libcurl parses the
    // bundle again for every connection.
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    const QList<QSslCertificate> certificates = configuration.caCertificates();
    if (certificates.isEmpty())
        return;
    static QMutex mutex;
    static std::map<QByteArray, std::unique_ptr<QTemporaryFile>> bundles;
    // Held while the file is written too, so a second thread with the same certificates waits and
    // finds a finished bundle.
    QMutexLocker lock(&mutex);
    const QSet<QByteArray> &system = systemAuthorities();
    // Gathers only what the system lacks: with A and B in the system and A, B and C in the
    // configuration, this holds C. If it stays empty, the default bundle is enough.
    QByteArray added;
    for (const QSslCertificate &certificate : certificates) {
        if (!system.contains(certificate.digest(QCryptographicHash::Sha256)))
            added += certificate.toPem();
    }
    if (added.isEmpty())
        return;
    // The key is the hash of the added PEM text, so the same additions in the same order share one
    // file. The lookup inserts a null pointer, which remains if writing fails, and the next call
    // then tries again.
    std::unique_ptr<QTemporaryFile> &bundle = bundles[QCryptographicHash::hash(added, QCryptographicHash::Sha256)];
    if (!bundle) {
        QFile systemFile(QString::fromLocal8Bit(systemBundle));
        auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tavlo-authorities")));
        if (!systemFile.open(QIODevice::ReadOnly) || !file->open()) {
            qWarning()
                << "CheckedNetworkAccess: the added certificates could not be stored, only the system's are trusted";
            return;
        }
        // The line break keeps the first added certificate off the system bundle's last line,
        // should that line have no end.
        const QByteArray contents = systemFile.readAll() + '\n' + added;
        // Without the flush, part of the text could still sit in Qt's buffer when libcurl opens
        // the file by name.
        if (file->write(contents) != contents.size() || !file->flush()) {
            qWarning()
                << "CheckedNetworkAccess: the added certificates could not be stored, only the system's are trusted";
            return;
        }
        // A QTemporaryFile deletes its file when destroyed, so the map has to own it for as long
        // as transfers may name it.
        bundle = std::move(file);
    }
    curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(bundle->fileName()).constData());
}

QNetworkRequest::RedirectPolicy redirectPolicy(const QNetworkRequest &request,
                                               QNetworkRequest::RedirectPolicy managerPolicy)
{
    // An invalid QVariant means that the request never set the attribute.
    const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (policy.isValid())
        return QNetworkRequest::RedirectPolicy(policy.toInt());
    return managerPolicy;
}

QNetworkReply::NetworkError errorForCode(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return QNetworkReply::NoError;
    case CURLE_COULDNT_CONNECT:
        return QNetworkReply::ConnectionRefusedError;
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QNetworkReply::ProxyNotFoundError;
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_TOO_MANY_REDIRECTS:
        return QNetworkReply::TooManyRedirectsError;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QNetworkReply::ProtocolUnknownError;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QNetworkReply::RemoteHostClosedError;
    case CURLE_SEND_FAIL_REWIND:
        return QNetworkReply::ContentReSendError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return QNetworkReply::ProtocolFailure;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QNetworkReply::NetworkError errorForStatus(int status)
{
    switch (status) {
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        break;
    }
    // Statuses without a case above fall back to their class, the higher one tested first: 502
    // gives UnknownServerError, 429 gives UnknownContentError, and 200 or 302 gives NoError.
    if (status >= 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

} // namespace CurlRequestParts
