#include "CurlReply.h"

#include "CurlDriver.h"
#include "CurlRequestParts.h"

#include <QBuffer>
#include <QHash>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtDebug>

#include <algorithm>
#include <cstring>

using namespace CurlRequestParts;

namespace {

bool isHttp(const QByteArray &scheme)
{
    return scheme == "http" || scheme == "https";
}

QNetworkAccessManager::Operation operationOf(const QByteArray &verb)
{
    return verb == "GET"    ? QNetworkAccessManager::GetOperation
           : verb == "HEAD" ? QNetworkAccessManager::HeadOperation
           : verb == "PUT"  ? QNetworkAccessManager::PutOperation
           : verb == "POST" ? QNetworkAccessManager::PostOperation
                            : QNetworkAccessManager::CustomOperation;
}

// A field name as HTTP defines it: a token, no space, no control.
bool isToken(const QByteArray &name)
{
    static const QByteArray punctuation = "!#$%&'*+-.^_`|~";
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || punctuation.contains(c);
    });
}

bool isDecimal(const QByteArray &text)
{
    return !text.isEmpty() && text.size() <= 18 &&
           std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

// Fields by which libcurl frames the body or follows the answer; a reading
// of them that could differ from libcurl's is refused.
bool isFramingField(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower == "content-length" || lower == "transfer-encoding" || lower == "location";
}

// Where an address leads, as libcurl reads it.
struct Origin
{
    QByteArray scheme;
    QByteArray host;
    QByteArray port;
};

bool originOf(const char *address, Origin &origin)
{
    CURLU *url = curl_url();
    const auto part = [url](CURLUPart which, QByteArray &into) {
        char *text = nullptr;
        if (curl_url_get(url, which, &text, CURLU_DEFAULT_PORT) != CURLUE_OK)
            return false;
        into = QByteArray(text).toLower();
        curl_free(text);
        return true;
    };
    const bool read = url && address && curl_url_set(url, CURLUPART_URL, address, 0) == CURLUE_OK &&
                      part(CURLUPART_SCHEME, origin.scheme) && part(CURLUPART_HOST, origin.host) &&
                      part(CURLUPART_PORT, origin.port);
    curl_url_cleanup(url);
    return read;
}

} // namespace

QList<QByteArray> CurlReply::Head::values(const QByteArray &name) const
{
    QList<QByteArray> found;
    for (const Field &f : fields) {
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            found.append(f.second);
    }
    return found;
}

CurlReply::CurlReply(const Setup &setup, QObject *parent)
    : QNetworkReply(parent)
    , m_verb(setup.verb)
    , m_proxy(setup.proxy)
    , m_outgoing(setup.outgoing)
    , m_redirectPolicy(setup.redirectPolicy)
    , m_redirectsLeft(setup.request.maximumRedirectsAllowed())
    , m_cookies(setup.cookies)
{
    setRequest(setup.request);
    setUrl(setup.request.url());
    setOperation(operationOf(setup.verb));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (setup.transferTimeoutMs > 0) {
        m_transferTimer.setSingleShot(true);
        m_transferTimer.setInterval(setup.transferTimeoutMs);
        connect(&m_transferTimer, &QTimer::timeout, this,
                [this] { fail(TimeoutError, tr("The transfer stalled past its time limit")); });
        m_transferTimer.start();
    }
    const auto failLater = [this] {
        QMetaObject::invokeMethod(
            this, [this] { fail(m_refusal, m_refusalText); }, Qt::QueuedConnection);
    };
    const QByteArray unsendable = unsendableHeader(setup.request);
    if (!unsendable.isNull()) {
        refuse(ProtocolInvalidOperationError,
               tr("The header \"%1\" holds a line break or a NUL byte, or its name is not a token; "
                  "the request was not sent")
                   .arg(QString::fromLatin1(unsendable.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]^`{|}~"))));
        failLater();
        return;
    }
    if (m_outgoing) {
        // A body of unknown size is taken whole first, so that its length
        // can be stated.
        if (m_outgoing->isSequential()) {
            auto *copy = new QBuffer(this);
            copy->setData(m_outgoing->readAll());
            copy->open(QIODevice::ReadOnly);
            m_outgoing = copy;
        }
        bool stated = false;
        m_uploadTotal = request().header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
        if (!stated)
            m_uploadTotal = m_outgoing->size() - m_outgoing->pos();
        m_uploadStart = m_outgoing->pos();
    }
    m_driver = CurlDriver::forThisThread();
    if (!startTransfer(setup.request.url().adjusted(QUrl::RemoveFragment).toEncoded()))
        failLater();
}

CurlReply::~CurlReply()
{
    detach();
}

bool CurlReply::startTransfer(const QByteArray &target)
{
    m_head = Head();
    m_headState = HeadState::StatusLine;
    m_headBytes = 0;
    m_uploaded = 0;
    m_uploadSent = 0;
    m_easy = curl_easy_init();
    if (!m_easy || !m_driver)
        return refuse(UnknownNetworkError, tr("The transfer could not be started"));
    QString refusal;
    if (!applyProxy(m_easy, m_proxy, refusal)) {
        qWarning() << "CheckedNetworkAccess:" << refusal;
        return refuse(ProxyNotFoundError, refusal);
    }
    configure(target);
    if (!m_driver->add(this))
        return refuse(UnknownNetworkError, tr("The transfer could not be started"));
    return true;
}

void CurlReply::configure(const QByteArray &target)
{
    curl_easy_setopt(m_easy, CURLOPT_URL, target.constData());
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    m_driver->prepare(m_easy);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlReply::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlReply::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CurlReply::onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // No transfer or content coding is asked for or undone: a body is read
    // as it came, and measured as it came. Redirects are followed here.

    QByteArray cookies;
    if (m_cookies &&
        request().attribute(QNetworkRequest::CookieLoadControlAttribute).toInt() != QNetworkRequest::Manual) {
        const QList<QNetworkCookie> jar = m_cookies->cookiesForUrl(QUrl::fromEncoded(target));
        for (const QNetworkCookie &cookie : jar)
            cookies += (cookies.isEmpty() ? "" : "; ") + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    m_headers = headerList(request(), cookies);
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);

    applyAuthorities(m_easy, request().sslConfiguration());
    if (request().sslConfiguration().peerVerifyMode() == QSslSocket::VerifyNone)
        qWarning() << "CheckedNetworkAccess: the peer is verified although the request asked not to";
    setVerb();
}

void CurlReply::setVerb()
{
    if (m_outgoing) {
        curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlReply::onUpload);
        curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_SEEKFUNCTION, &CurlReply::onSeek);
        curl_easy_setopt(m_easy, CURLOPT_SEEKDATA, this);
    }
    if (m_verb == "HEAD") {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    } else if (m_verb == "POST") {
        curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_outgoing ? m_uploadTotal : 0));
        if (!m_outgoing)
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, "");
    } else if (m_outgoing || m_verb == "PUT") {
        curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_outgoing ? m_uploadTotal : 0));
        if (!m_outgoing) {
            curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlReply::onUpload);
            curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        }
    }
    if (m_verb != "GET" && m_verb != "HEAD" && m_verb != "POST" && m_verb != "PUT")
        curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, m_verb.constData());
}

// Puts the body back to its start for a hop or a retry that sends it again.
// A multipart form's device moves back only through reset(): its seek(0)
// succeeds and leaves it where it was.
bool CurlReply::rewindBody()
{
    m_uploaded = 0;
    if (!m_outgoing)
        return true;
    return m_uploadStart == 0 ? m_outgoing->reset() && m_outgoing->pos() == 0 : m_outgoing->seek(m_uploadStart);
}

size_t CurlReply::onHeader(char *data, size_t size, size_t count, void *reply)
{
    const size_t bytes = size * count;
    auto *self = static_cast<CurlReply *>(reply);
    return self->takeHeaderLine(QByteArray::fromRawData(data, int(bytes))) ? bytes : 0;
}

size_t CurlReply::onBody(char *data, size_t size, size_t count, void *reply)
{
    const qint64 bytes = qint64(size * count);
    auto *self = static_cast<CurlReply *>(reply);
    const qint64 limit = self->m_maxBodyBytes > 0 ? self->m_maxBodyBytes : MaxUnreadBytes;
    if (!self->m_headFinal) {
        // The body of a redirect that is followed: dropped, within the limit.
        self->m_dropped += bytes;
        if (self->m_hopStatus == 0 || self->m_dropped > limit) {
            self->refuse(ProtocolFailure, tr("The reply is malformed"));
            return 0;
        }
        return size_t(bytes);
    }
    if ((self->m_maxBodyBytes > 0 ? self->m_received : self->unread()) + bytes > limit) {
        self->m_bodyTooLarge = true;
        self->refuse(ProtocolFailure, tr("The reply's body is over the limit"));
        return 0;
    }
    const qint64 buffer = self->readBufferSize();
    if (buffer > 0 && self->unread() >= buffer) {
        self->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // Read bytes go before more come, so that the buffer does not grow for ever.
    if (self->m_bodyRead > 0) {
        self->m_body.remove(0, self->m_bodyRead);
        self->m_bodyRead = 0;
    }
    self->m_body.append(data, int(bytes));
    self->m_received += bytes;
    self->m_bodyPending = true;
    return size_t(bytes);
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
    const bool moved =
        origin == SEEK_SET && self->m_outgoing &&
        (offset == 0 ? self->rewindBody() : self->m_outgoing->seek(self->m_uploadStart + qint64(offset)));
    if (!moved) {
        self->refuse(ContentReSendError, tr("The request body could not be sent again"));
        return CURL_SEEKFUNC_FAIL;
    }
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
    if (m_headState == HeadState::StatusLine) {
        // A new head: an interim answer's went before.
        m_head = Head();
        m_headBytes = 0;
    }
    m_headBytes += line.size();
    if (m_headBytes > m_maxHeadBytes || m_head.fields.size() > MaxHeaderFields) {
        m_headTooLarge = true;
        return refuse(ProtocolFailure, tr("The reply's headers are over the limit"));
    }
    switch (m_headState) {
    case HeadState::StatusLine:
        m_head.statusLine = QByteArray(line.constData(), line.size()); // libcurl reuses its buffer
        m_headState = HeadState::Fields;
        return true;
    case HeadState::Trailers:
        return true; // trailers after a chunked body are not for the caller
    case HeadState::Fields:
        break;
    }
    if (line == "\r\n" || line == "\n")
        return endOfHead();
    const QByteArray text = line.trimmed();
    if (line.startsWith(' ') || line.startsWith('\t')) {
        // A folded line continues the header before it; libcurl does not
        // read the fields it frames or follows by so that way.
        if (m_head.fields.isEmpty() || isFramingField(m_head.fields.last().first))
            return refuse(ProtocolFailure, tr("The reply is malformed"));
        m_head.fields.last().second += ' ' + text;
        return true;
    }
    // "Name :" is no field of that name to libcurl.
    const int colon = text.indexOf(':');
    if (colon <= 0 || !isToken(text.left(colon)))
        return refuse(ProtocolFailure, tr("The reply is malformed"));
    m_head.fields.append({text.left(colon), text.mid(colon + 1).trimmed()});
    return true;
}

// The head is complete: an interim answer waits for the next head, a
// redirect to follow ends the transfer; anything else is the caller's.
bool CurlReply::endOfHead()
{
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    m_head.status = int(status);
    // The status libcurl read, and no other reading of the line.
    static const QRegularExpression statusLine(
        QStringLiteral("^HTTP/\\d(?:\\.\\d)? (\\d{3})(?: ([^\\r\\n]*))?\\r?\\n$"));
    const QRegularExpressionMatch parts = statusLine.match(QString::fromLatin1(m_head.statusLine));
    if (!parts.hasMatch() || parts.captured(1).toInt() != m_head.status || m_head.status < 100 || m_head.status > 599)
        return refuse(ProtocolFailure, tr("The reply's status line is malformed"));
    m_head.reason = parts.captured(2).toLatin1();
    if (m_head.status < 200) {
        m_headState = HeadState::StatusLine;
        return true;
    }
    if (!checkFraming())
        return false;
    const QList<QByteArray> locations = m_head.values("Location");
    if (m_head.status >= 300 && m_head.status < 400 && !locations.isEmpty()) {
        // libcurl takes the first Location that is not empty.
        if (locations.contains(QByteArray()) || locations.count(locations.first()) != locations.size())
            return refuse(ProtocolFailure, tr("The reply's redirect target is malformed or ambiguous"));
        const int status = m_head.status;
        const bool followed = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        if (followed && m_redirectPolicy != QNetworkRequest::ManualRedirectPolicy) {
            // Its body is read and dropped, so that the connection can serve
            // the next hop; where it leads is known once libcurl is done.
            m_hopStatus = status;
            m_headState = HeadState::Trailers;
            return true;
        }
    }
    m_headState = HeadState::Trailers;
    m_headFinal = true;
    m_headPending = true;
    return true;
}

// How long the body is and how it is framed, read once: libcurl takes the
// leading digits of a length and the last of several; here anything else
// than one length of plain digits, or chunks with no other coding (none was
// asked for), is refused before any body byte.
bool CurlReply::checkFraming()
{
    const QList<QByteArray> lengths = m_head.values("Content-Length");
    const QList<QByteArray> codings = m_head.values("Transfer-Encoding");
    if (!codings.isEmpty() &&
        (codings.size() > 1 || codings.first().compare("chunked", Qt::CaseInsensitive) != 0 || !lengths.isEmpty()))
        return refuse(ProtocolFailure, tr("The reply came in a transfer coding that was not asked for"));
    m_contentLength = -1;
    if (lengths.isEmpty())
        return true;
    if (!isDecimal(lengths.first()) || lengths.count(lengths.first()) != lengths.size())
        return refuse(ProtocolFailure, tr("The reply's length is malformed"));
    m_contentLength = lengths.first().toLongLong();
    return true;
}

// Judges the address libcurl resolved from the Location, the one the next
// hop goes to.
bool CurlReply::followRedirect()
{
    char *effective = nullptr;
    char *resolved = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_EFFECTIVE_URL, &effective);
    curl_easy_getinfo(m_easy, CURLINFO_REDIRECT_URL, &resolved);
    Origin current, target;
    if (m_redirectsLeft-- <= 0)
        return refuse(TooManyRedirectsError, tr("Too many redirects"));
    if (!originOf(effective, current) || !originOf(resolved, target) || !isHttp(target.scheme))
        return refuse(ProtocolUnknownError, tr("Redirect to an unsupported scheme"));
    const bool lessSafe = current.scheme == "https" && target.scheme == "http";
    const bool otherOrigin =
        target.scheme != current.scheme || target.host != current.host || target.port != current.port;
    if ((m_redirectPolicy == QNetworkRequest::NoLessSafeRedirectPolicy && lessSafe) ||
        (m_redirectPolicy == QNetworkRequest::SameOriginRedirectPolicy && otherOrigin))
        return refuse(InsecureRedirectError, tr("Insecure redirect"));
    if (m_redirectPolicy == QNetworkRequest::UserVerifiedRedirectPolicy) {
        qWarning() << "CheckedNetworkAccess: redirects that wait for the user's consent are not followed";
        return refuse(InsecureRedirectError, tr("Redirect not confirmed"));
    }
    m_nextHop = resolved;
    return true;
}

// A 303 is fetched with GET, as a 301 or 302 answering a POST; 307 and 308
// send the same request, body included, again.
void CurlReply::nextHop()
{
    const QByteArray target = m_nextHop;
    const int status = m_hopStatus;
    m_nextHop.clear();
    m_hopStatus = 0;
    endTransfer();
    const bool toGet = (status == 303 && m_verb != "HEAD") || ((status == 301 || status == 302) && m_verb == "POST");
    if (toGet) {
        m_verb = "GET";
        m_outgoing = nullptr;
        m_uploadTotal = 0;
        setOperation(QNetworkAccessManager::GetOperation);
    } else if (!rewindBody()) {
        fail(ContentReSendError, tr("The request body could not be sent again"));
        return;
    }
    if (!startTransfer(target))
        fail(m_refusal, m_refusalText);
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
    const bool moved = m_headPending || m_bodyPending || m_uploadPending;
    if (moved && m_transferTimer.isActive())
        m_transferTimer.start();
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
    if (m_hopStatus != 0) {
        if (!followRedirect()) {
            fail(m_refusal, m_refusalText);
            return;
        }
        const QUrl target = QUrl::fromEncoded(m_nextHop);
        setUrl(target);
        emit redirected(target);
        if (alive && !isFinished())
            nextHop();
        return;
    }
    char *redirectTarget = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_REDIRECT_URL, &redirectTarget);
    if (redirectTarget)
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(redirectTarget));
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

void CurlReply::endTransfer()
{
    if (m_driver && m_easy)
        m_driver->remove(this);
    if (m_easy)
        curl_easy_cleanup(m_easy);
    m_easy = nullptr;
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
}

void CurlReply::detach()
{
    m_transferTimer.stop();
    endTransfer();
    m_driver = nullptr;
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
