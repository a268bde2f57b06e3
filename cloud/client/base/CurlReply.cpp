#include "CurlReply.h"

#include "CurlDriver.h"
#include "CurlRequestParts.h"

#include <QBuffer>
#include <QHash>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtDebug>

#include <cstring>

using namespace CurlRequestParts;

namespace {

bool isHttp(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QNetworkAccessManager::Operation operationOf(const QByteArray &verb)
{
    return verb == "GET"    ? QNetworkAccessManager::GetOperation
           : verb == "HEAD" ? QNetworkAccessManager::HeadOperation
           : verb == "PUT"  ? QNetworkAccessManager::PutOperation
           : verb == "POST" ? QNetworkAccessManager::PostOperation
                            : QNetworkAccessManager::CustomOperation;
}

} // namespace

QByteArray CurlReply::Head::field(const QByteArray &name) const
{
    QByteArray joined;
    for (const Field &f : fields) {
        if (f.first.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!joined.isNull())
            joined += ", ";
        joined += f.second;
    }
    return joined;
}

CurlReply::CurlReply(const Setup &setup, QObject *parent)
    : QNetworkReply(parent)
    , m_outgoing(setup.outgoing)
    , m_redirectPolicy(setup.redirectPolicy)
    , m_redirectsLeft(setup.request.maximumRedirectsAllowed())
    , m_cookies(setup.cookies)
{
    setRequest(setup.request);
    setUrl(setup.request.url());
    setOperation(operationOf(setup.verb));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // A body of unknown size is taken whole first, so that its length can be
    // stated.
    if (m_outgoing && m_outgoing->isSequential()) {
        auto *copy = new QBuffer(this);
        copy->setData(m_outgoing->readAll());
        copy->open(QIODevice::ReadOnly);
        m_outgoing = copy;
    }
    if (setup.transferTimeoutMs > 0) {
        m_transferTimer.setSingleShot(true);
        m_transferTimer.setInterval(setup.transferTimeoutMs);
        connect(&m_transferTimer, &QTimer::timeout, this,
                [this] { fail(TimeoutError, tr("The transfer stalled past its time limit")); });
        m_transferTimer.start();
    }

    m_easy = curl_easy_init();
    QString refusal;
    if (m_easy && !applyProxy(m_easy, setup.proxy, refusal)) {
        qWarning() << "CheckedNetworkAccess:" << refusal;
        QMetaObject::invokeMethod(
            this, [this, refusal] { fail(ProxyNotFoundError, refusal); }, Qt::QueuedConnection);
        return;
    }
    m_driver = CurlDriver::forThisThread();
    if (m_easy)
        configure(setup);
    if (!m_easy || !m_driver->add(this)) {
        QMetaObject::invokeMethod(
            this, [this] { fail(UnknownNetworkError, tr("The transfer could not be started")); }, Qt::QueuedConnection);
    }
}

CurlReply::~CurlReply()
{
    detach();
}

void CurlReply::configure(const Setup &setup)
{
    const QUrl target = setup.request.url().adjusted(QUrl::RemoveFragment);
    curl_easy_setopt(m_easy, CURLOPT_URL, target.toEncoded().constData());
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SHARE, m_driver->share());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlReply::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlReply::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CurlReply::onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Transfer codings (gzip, chunked) are undone; content codings are left
    // as the server sent them.
    curl_easy_setopt(m_easy, CURLOPT_TRANSFER_ENCODING, 1L);
    if (m_redirectPolicy != QNetworkRequest::ManualRedirectPolicy) {
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, long(qMax(0, m_redirectsLeft)));
    }

    QByteArray cookies;
    if (m_cookies &&
        setup.request.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt() != QNetworkRequest::Manual) {
        const QList<QNetworkCookie> jar = m_cookies->cookiesForUrl(target);
        for (const QNetworkCookie &cookie : jar)
            cookies += (cookies.isEmpty() ? "" : "; ") + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    m_headers = headerList(setup.request, cookies);
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);

    applyAuthorities(m_easy, setup.request.sslConfiguration());
    if (setup.request.sslConfiguration().peerVerifyMode() == QSslSocket::VerifyNone)
        qWarning() << "CheckedNetworkAccess: the peer is verified although the request asked not to";
    setVerb(setup.verb);
}

void CurlReply::setVerb(const QByteArray &verb)
{
    if (m_outgoing) {
        bool stated = false;
        m_uploadTotal = request().header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
        if (!stated)
            m_uploadTotal = m_outgoing->size() - m_outgoing->pos();
        m_uploadStart = m_outgoing->pos();
        curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlReply::onUpload);
        curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_SEEKFUNCTION, &CurlReply::onSeek);
        curl_easy_setopt(m_easy, CURLOPT_SEEKDATA, this);
    }
    if (verb == "HEAD") {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    } else if (verb == "POST") {
        curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_uploadTotal));
        if (!m_outgoing)
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, "");
    } else if (m_outgoing || verb == "PUT") {
        curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_uploadTotal));
        if (!m_outgoing)
            curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlReply::onUpload);
    }
    if (verb != "GET" && verb != "HEAD" && verb != "POST" && verb != "PUT")
        curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, verb.constData());
}

size_t CurlReply::onHeader(char *data, size_t size, size_t count, void *reply)
{
    const size_t bytes = size * count;
    auto *self = static_cast<CurlReply *>(reply);
    return self->takeHeaderLine(QByteArray::fromRawData(data, int(bytes))) ? bytes : 0;
}

size_t CurlReply::onBody(char *data, size_t size, size_t count, void *reply)
{
    const size_t bytes = size * count;
    auto *self = static_cast<CurlReply *>(reply);
    if (!self->m_headFinal)
        return bytes; // the body of an answer the caller does not get
    const qint64 limit = self->readBufferSize();
    if (limit > 0 && self->unread() >= limit) {
        self->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // Read bytes go before more come, so that the buffer does not grow for ever.
    if (self->m_bodyRead > 0) {
        self->m_body.remove(0, self->m_bodyRead);
        self->m_bodyRead = 0;
    }
    self->m_body.append(data, int(bytes));
    self->m_received += qint64(bytes);
    self->m_bodyPending = true;
    return bytes;
}

size_t CurlReply::onUpload(char *data, size_t size, size_t count, void *reply)
{
    auto *self = static_cast<CurlReply *>(reply);
    const qint64 wanted = qMin<qint64>(qint64(size * count), self->m_uploadTotal - self->m_uploaded);
    if (wanted <= 0)
        return 0;
    const qint64 read = self->m_outgoing ? self->m_outgoing->read(data, wanted) : -1;
    if (read <= 0) {
        self->refuse(UnknownNetworkError, tr("The request body ended before its stated length"));
        return CURL_READFUNC_ABORT;
    }
    self->m_uploaded += read;
    return size_t(read);
}

int CurlReply::onSeek(void *reply, curl_off_t offset, int origin)
{
    auto *self = static_cast<CurlReply *>(reply);
    if (origin != SEEK_SET || !self->m_outgoing || !self->m_outgoing->seek(self->m_uploadStart + offset))
        return CURL_SEEKFUNC_CANTSEEK;
    self->m_uploaded = offset;
    return CURL_SEEKFUNC_OK;
}

int CurlReply::onProgress(void *reply, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *self = static_cast<CurlReply *>(reply);
    if (uploaded != self->m_uploadSent) {
        self->m_uploadSent = uploaded;
        self->m_uploadPending = true;
    }
    return 0;
}

bool CurlReply::takeHeaderLine(const QByteArray &line)
{
    m_headBytes += line.size();
    if (line.startsWith("HTTP/")) {
        // A new head: an interim answer's or a redirect's went before.
        m_head = Head();
        m_headBytes = line.size();
        m_inHead = true;
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        m_head.status = int(status);
        const QList<QByteArray> parts = line.trimmed().split(' ');
        m_head.reason = parts.mid(2).join(' ');
    }
    if (m_headBytes > m_maxHeadBytes || m_head.fields.size() > MaxHeaderFields) {
        m_headTooLarge = true;
        return refuse(ProtocolFailure, tr("The reply's headers are over the limit"));
    }
    if (!m_inHead || line.startsWith("HTTP/"))
        return true; // trailers after a chunked body are not for the caller
    const QByteArray text = line.trimmed();
    if (text.isEmpty()) {
        m_inHead = false;
        return endOfHead();
    }
    if (line.startsWith(' ') || line.startsWith('\t')) {
        // A folded line continues the header before it.
        if (m_head.fields.isEmpty())
            return refuse(ProtocolFailure, tr("The reply is malformed"));
        m_head.fields.last().second += ' ' + text;
        return true;
    }
    const int colon = text.indexOf(':');
    if (colon <= 0)
        return refuse(ProtocolFailure, tr("The reply is malformed"));
    m_head.fields.append({text.left(colon).trimmed(), text.mid(colon + 1).trimmed()});
    return true;
}

// The head is complete: an interim answer waits for the next head, a
// followed redirect for the next answer; anything else is the caller's.
bool CurlReply::endOfHead()
{
    const int status = m_head.status;
    if (status >= 100 && status < 200)
        return true;
    const QByteArray location = m_head.field("Location");
    if (status >= 300 && status < 400 && !location.isEmpty() &&
        m_redirectPolicy != QNetworkRequest::ManualRedirectPolicy)
        return allowRedirect(location);
    m_headFinal = true;
    m_headPending = true;
    bool stated = false;
    const qint64 length = m_head.field("Content-Length").toLongLong(&stated);
    m_contentLength = stated ? length : -1;
    return true;
}

bool CurlReply::allowRedirect(const QByteArray &location)
{
    char *effective = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_EFFECTIVE_URL, &effective);
    const QUrl current = QUrl::fromEncoded(effective);
    const QUrl target = current.resolved(QUrl::fromEncoded(location));
    if (m_redirectsLeft-- <= 0)
        return refuse(TooManyRedirectsError, tr("Too many redirects"));
    if (!isHttp(target.scheme()))
        return refuse(ProtocolUnknownError, tr("Redirect to an unsupported scheme"));
    const bool lessSafe = current.scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http");
    const bool otherOrigin =
        target.scheme() != current.scheme() || target.host() != current.host() || target.port() != current.port();
    if ((m_redirectPolicy == QNetworkRequest::NoLessSafeRedirectPolicy && lessSafe) ||
        (m_redirectPolicy == QNetworkRequest::SameOriginRedirectPolicy && otherOrigin))
        return refuse(InsecureRedirectError, tr("Insecure redirect"));
    if (m_redirectPolicy == QNetworkRequest::UserVerifiedRedirectPolicy) {
        qWarning() << "CheckedNetworkAccess: redirects that wait for the user's consent are not followed";
        return refuse(InsecureRedirectError, tr("Redirect not confirmed"));
    }
    m_redirectsPending.append(target);
    return true;
}

bool CurlReply::refuse(NetworkError error, const QString &text)
{
    if (m_refusal == NoError) {
        m_refusal = error;
        m_refusalText = text;
    }
    return false;
}

void CurlReply::applyHead()
{
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_head.status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_head.reason);
    const QByteArray location = m_head.field("Location");
    if (m_head.status >= 300 && m_head.status < 400 && !location.isEmpty())
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(location));
    // Repeated names are joined first: each setRawHeader call walks all
    // headers set so far.
    QList<Field> joined;
    QHash<QByteArray, int> index;
    for (const Field &field : qAsConst(m_head.fields)) {
        const QByteArray lower = field.first.toLower();
        const auto found = index.constFind(lower);
        if (found == index.constEnd()) {
            index.insert(lower, joined.size());
            joined.append(field);
        } else {
            joined[*found].second += (lower == "set-cookie" ? "\n" : ", ") + field.second;
        }
    }
    for (const Field &field : qAsConst(joined))
        setRawHeader(field.first, field.second);
    if (m_cookies &&
        request().attribute(QNetworkRequest::CookieSaveControlAttribute).toInt() != QNetworkRequest::Manual) {
        const QList<QNetworkCookie> cookies = header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
        if (!cookies.isEmpty())
            m_cookies->setCookiesFromUrl(cookies, url());
    }
}

void CurlReply::report()
{
    if (isFinished())
        return;
    const QPointer<CurlReply> alive(this);
    const bool moved = m_headPending || m_bodyPending || m_uploadPending || !m_redirectsPending.isEmpty();
    if (moved && m_transferTimer.isActive())
        m_transferTimer.start();
    while (!m_redirectsPending.isEmpty()) {
        const QUrl target = m_redirectsPending.takeFirst();
        setUrl(target);
        emit redirected(target);
        if (!alive || isFinished())
            return;
    }
    if (m_headPending) {
        m_headPending = false;
        applyHead();
        emit metaDataChanged();
        if (!alive || isFinished())
            return;
    }
    if (m_uploadPending) {
        m_uploadPending = false;
        emit uploadProgress(m_uploadSent, m_uploadTotal);
        if (!alive || isFinished())
            return;
    }
    if (m_bodyPending) {
        m_bodyPending = false;
        emit downloadProgress(m_received, m_contentLength);
        if (alive && !isFinished())
            emit readyRead();
    }
}

void CurlReply::conclude(CURLcode code)
{
    const QPointer<CurlReply> alive(this);
    report();
    if (!alive || isFinished())
        return;
    if (m_refusal != NoError) {
        fail(m_refusal, m_refusalText);
        return;
    }
    if (code != CURLE_OK) {
        fail(errorForCode(code), QString::fromUtf8(*m_errorText ? m_errorText : curl_easy_strerror(code)));
        return;
    }
    const NetworkError statusError = errorForStatus(m_head.status);
    if (statusError != NoError) {
        fail(statusError, QString::fromLatin1(m_head.reason));
        return;
    }
    detach();
    setFinished(true);
    // As with Qt's own replies: a body of unknown length reports its total
    // once it is complete.
    if (m_contentLength < 0)
        emit downloadProgress(m_received, m_received);
    if (alive)
        emit finished();
}

void CurlReply::driverGone()
{
    m_driver = nullptr;
    if (m_easy) {
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
    }
}

qint64 CurlReply::bytesAvailable() const
{
    return unread() + QNetworkReply::bytesAvailable();
}

qint64 CurlReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin<qint64>(maxSize, unread());
    if (count == 0)
        return isFinished() ? -1 : 0;
    memcpy(data, m_body.constData() + m_bodyRead, size_t(count));
    m_bodyRead += int(count);
    if (m_bodyRead == m_body.size()) {
        m_body.clear();
        m_bodyRead = 0;
    }
    // Reading was held back while the buffer was full; it goes on from the
    // event loop, never from inside the caller's read.
    if (m_paused && !m_resumeQueued) {
        m_resumeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_resumeQueued = false;
                m_paused = false;
                if (m_easy && m_driver && !isFinished())
                    m_driver->resume(this);
            },
            Qt::QueuedConnection);
    }
    return count;
}

void CurlReply::ignoreSslErrors()
{
    qWarning() << "CheckedNetworkAccess: certificate errors are never ignored";
}

void CurlReply::fail(NetworkError error, const QString &text)
{
    if (isFinished())
        return;
    detach();
    setError(error, text);
    setFinished(true);
    const QPointer<CurlReply> alive(this);
    emit errorOccurred(error);
    if (alive)
        emit finished();
}

void CurlReply::detach()
{
    m_transferTimer.stop();
    if (m_driver && m_easy)
        m_driver->remove(this);
    m_driver = nullptr;
    if (m_easy)
        curl_easy_cleanup(m_easy);
    m_easy = nullptr;
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
}

void CurlReply::abort()
{
    if (isFinished())
        return;
    QNetworkReply::close();
    fail(OperationCanceledError, tr("Operation canceled"));
}

void CurlReply::close()
{
    abort();
    QNetworkReply::close();
}
