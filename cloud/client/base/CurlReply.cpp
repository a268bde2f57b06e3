/*
 * Carries one request through as many libcurl transfers as its redirects need and shows them to Qt
 * as a single network reply. The constructor sets up timers and starts the first transfer;
 * libcurl's callbacks then only fill fields (head, body, counts, pending flags, the first
 * refusal), and report() turns those into signals. conclude() settles a transfer's end: it fails
 * the reply, starts the next hop or finishes. Since a slot may abort or delete the reply,
 * report(), conclude() and fail() check a guarded pointer after emitting. The easy handle and its
 * header list belong to one hop, and endTransfer() releases them before the next one starts.
 */
#include "CurlReply.h"

#include "CurlDriver.h"
#include "CurlRequestParts.h"
#include "RedirectRule.h"

#include <QHash>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtDebug>

#include <cstring>
#include <limits>

using namespace CurlRequestParts;

namespace {

QNetworkAccessManager::Operation operationOf(const QByteArray &verb)
{
    // The comparison is case-sensitive: "get" or "PATCH" counts as a custom operation.
    return verb == "GET"    ? QNetworkAccessManager::GetOperation
           : verb == "HEAD" ? QNetworkAccessManager::HeadOperation
           : verb == "PUT"  ? QNetworkAccessManager::PutOperation
           : verb == "POST" ? QNetworkAccessManager::PostOperation
                            : QNetworkAccessManager::CustomOperation;
}

} // namespace

CurlReply::CurlReply(const Setup &setup, QObject *parent)
    : QNetworkReply(parent)
    , m_verb(setup.verb)
    , m_proxy(setup.proxy)
    , m_redirectPolicy(setup.redirectPolicy)
    , m_redirectsLeft(setup.request.maximumRedirectsAllowed())
    , m_cookies(setup.cookies)
    , m_pace(setup.pace)
{
    // Started once and never restarted, so the total time and the pace marks are measured over all
    // hops together.
    m_started.start();
    if (setup.maxBodyBytes > 0)
        m_maxBodyBytes = setup.maxBodyBytes;
    setRequest(setup.request);
    setUrl(setup.request.url());
    setOperation(operationOf(setup.verb));
    // Unbuffered makes each read of the caller reach readData() directly; with QIODevice's own
    // buffer in between, unread() would no longer tell what the caller has yet to take, and the
    // pausing in onBody() relies on it.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_transferTimer.setSingleShot(true);
    connect(&m_transferTimer, &QTimer::timeout, this,
            [this] { fail(TimeoutError, tr("The transfer stalled past its time limit")); });
    limitStall(setup.transferTimeoutMs);
    // The order matters: the count of carried bytes is brought up to date before the pace is
    // judged on it, and progress is reported last.
    connect(&m_lineTimer, &QTimer::timeout, this, [this] {
        lookAtLine();
        keepLinePace();
        report();
    });
    m_totalTimer.setSingleShot(true);
    connect(&m_totalTimer, &QTimer::timeout, this, [this] {
        fail(TimeoutError, tr("The reply took longer than its total time of %1 s").arg(m_started.elapsed() / 1000.0));
    });
    if (m_pace.backstopMs > 0)
        limitTotalTime(m_pace.backstopMs);
    // A refusal inside the constructor is reported from the event loop, because the caller has had
    // no chance to connect to the signals yet. The queued call has the reply as its context, so it
    // is dropped if the reply is deleted first.
    const auto failLater = [this] {
        QMetaObject::invokeMethod(
            this, [this] { fail(m_refusal, m_refusalText); }, Qt::QueuedConnection);
    };
    // Checked before the body is wrapped or a driver is fetched, so a refused request touches
    // neither. Only a null result lets the request go on; an empty but non-null name is still
    // refused. In the message the name is percent-encoded, so a line break in it shows as %0A and
    // cannot split the text.
    const QByteArray unsendable = unsendableHeader(setup.request);
    if (!unsendable.isNull()) {
        refuse(ProtocolInvalidOperationError,
               tr("The header \"%1\" holds a line break or a NUL byte, or its name is not a token; "
                  "the request was not sent")
                   .arg(QString::fromLatin1(unsendable.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]^`{|}~"))));
        failLater();
        return;
    }
    m_requestBody = RequestBody(setup.outgoing, request(), this);
    m_driver = CurlDriver::forThisThread();
    if (!startTransfer(setup.request.url().adjusted(QUrl::RemoveFragment).toEncoded()))
        failLater();
}

CurlReply::~CurlReply()
{
    detach();
}

void CurlReply::limitBody(qint64 bytes)
{
    // Zero or less brings back the default. The value is compared when a head completes and again
    // at each body chunk.
    m_maxBodyBytes = bytes > 0 ? bytes : ReplyLimits::DefaultBodyBytes;
}

void CurlReply::limitTotalTime(qint64 ms)
{
    if (isFinished())
        return;
    // The backstop always caps the request, also when a later call asks for more. With a backstop
    // of 60000 ms, a limit of 10000 ms set 2000 ms after the start arms the timer for 8000 ms. A
    // limit that has already passed gives 0 and fires on the next turn of the event loop.
    const qint64 backstop = m_pace.backstopMs > 0 ? m_pace.backstopMs : ms;
    const qint64 left = qMin(ms, backstop) - m_started.elapsed();
    m_totalTimer.start(int(qBound<qint64>(0, left, std::numeric_limits<int>::max())));
}

void CurlReply::limitStall(int ms)
{
    // The limit can only get shorter: after 30000 ms, a call with 10000 is taken and one with
    // 20000 is ignored. Zero or less changes nothing.
    if (isFinished() || ms <= 0 || (m_stallMs > 0 && m_stallMs <= ms))
        return;
    m_stallMs = ms;
    m_transferTimer.start(stallAllowanceMs());
}

qint64 CurlReply::answerAllowanceMs() const
{
    // Needs a pace, a body that was carried whole and an answer that has not begun; otherwise
    // there is no extra allowance. A body of 600000 bytes at a least pace of 1000 bytes a second
    // allows 600000 ms.
    if (m_pace.minBytesPerSecond <= 0 || !m_requestBody.exists() || m_answerBegun ||
        m_uploadCarried < m_requestBody.size())
        return 0;
    return m_requestBody.size() * 1000 / m_pace.minBytesPerSecond;
}

int CurlReply::stallAllowanceMs() const
{
    // The stall limit is the lower bound here, so the allowance can lengthen it but not shorten
    // it, and the result is capped to what a QTimer takes.
    return int(qBound<qint64>(m_stallMs, answerAllowanceMs(), std::numeric_limits<int>::max()));
}

// Starts one hop on a fresh easy handle with the head parser and upload counts reset. On false the
// reason is in m_refusal and the caller must pass it to fail(), which also frees a handle already
// made here.
bool CurlReply::startTransfer(const QByteArray &target)
{
    m_head.expectStatusLine();
    m_uploadSent = 0;
    m_uploadCarried = 0;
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
    // libcurl writes into this member for as long as the handle lives, so the handle has to be
    // cleaned up before the reply's memory goes; the destructor does so through detach().
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlReply::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlReply::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CurlReply::onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    // libcurl calls the progress function only when this is 0; without it m_uploadSent would stay
    // at 0.
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    // Keeps a proxy's answer to CONNECT away from onHeader(), where it would be judged as the
    // server's own head.
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    m_answerBegun = false;
    m_thinking = m_pace.minBytesPerSecond > 0 && m_pace.windowMs > 0 && m_pace.thinkMs > 0;
    // A body to send: until the answer begins the pace is kept here, on
    // what the line carried.
    const bool sending = m_requestBody.exists() && m_requestBody.size() > 0;
    if (m_pace.minBytesPerSecond > 0 && m_pace.windowMs > 0) {
        // A limit of 0 switches off libcurl's own speed check while a body is sent; endSending()
        // sets the real one when the answer begins.
        curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, sending ? 0L : long(m_pace.minBytesPerSecond));
        keepPaceFor(m_thinking ? m_pace.thinkMs : m_pace.windowMs);
    }
    if (sending) {
        // The clock runs on across hops, so the mark is set to now; an old mark would charge this
        // hop with the time of the earlier ones.
        m_paceMark = 0;
        m_paceMarkAt = m_started.elapsed();
        const int window = m_thinking ? m_pace.thinkMs : m_pace.windowMs;
        // Looks about four times per window, within bounds: a window of 2000 ms gives 500 ms
        // unless LineLookMs is lower, and one of 20 ms gives 10. Without a window the timer still
        // runs, as the upload progress depends on it.
        m_lineTimer.start(window > 0 ? qBound(10, window / 4, ReplyLimits::LineLookMs) : ReplyLimits::LineLookMs);
    }
    // No transfer or content coding is asked for or undone: a body is read
    // as it came, and measured as it came. Redirects are followed here.

    // A Cookie header of the caller's own is sent as it stands, alone.
    if (!request().hasRawHeader("Cookie")) {
        QList<QNetworkCookie> jar;
        if (m_cookies &&
            request().attribute(QNetworkRequest::CookieLoadControlAttribute).toInt() != QNetworkRequest::Manual)
            jar = m_cookies->cookiesForUrl(QUrl::fromEncoded(target));
        HopCookies::send(m_easy, jar);
    }
    // libcurl does not copy this list, so it is kept in a member and freed only after the handle
    // is gone.
    m_headers = headerList(request());
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);

    applyAuthorities(m_easy, request().sslConfiguration());
    if (request().sslConfiguration().peerVerifyMode() == QSslSocket::VerifyNone)
        qWarning() << "CheckedNetworkAccess: the peer is verified although the request asked not to";
    setVerb();
}

void CurlReply::setVerb()
{
    const bool body = m_requestBody.exists();
    if (body) {
        curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlReply::onUpload);
        curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_SEEKFUNCTION, &CurlReply::onSeek);
        curl_easy_setopt(m_easy, CURLOPT_SEEKDATA, this);
    }
    if (m_verb == "HEAD") {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    } else if (m_verb == "POST") {
        curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_requestBody.size()));
        // Without a read function or post fields libcurl would read the body from standard input;
        // the empty string makes it a POST of no bytes.
        if (!body)
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, "");
    } else if (body || m_verb == "PUT") {
        curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_requestBody.size()));
        // The same precaution for a PUT without a body: the upload is read through onUpload()
        // instead of libcurl's default, standard input.
        if (!body) {
            curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &CurlReply::onUpload);
            curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        }
    }
    // Replaces only the method word of the request line; whether a body is sent was settled above.
    // A PATCH with a body thus runs as an upload under its own name.
    if (m_verb != "GET" && m_verb != "HEAD" && m_verb != "POST" && m_verb != "PUT")
        curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, m_verb.constData());
}

size_t CurlReply::onHeader(char *data, size_t size, size_t count, void *reply)
{
    const size_t bytes = size * count;
    auto *self = static_cast<CurlReply *>(reply);
    // The line is wrapped without a copy and is valid only during this call. Returning 0 instead
    // of the full count makes libcurl end the transfer with a write error; conclude() then prefers
    // the reason kept in m_refusal.
    return self->takeHeaderLine(QByteArray::fromRawData(data, int(bytes))) ? bytes : 0;
}

size_t CurlReply::onBody(char *data, size_t size, size_t count, void *reply)
{
    const qint64 bytes = qint64(size * count);
    auto *self = static_cast<CurlReply *>(reply);
    if (!self->m_headFinal) {
        // The body of a redirect that is followed: dropped, within the limit.
        self->m_dropped += bytes;
        // Status 0 here means body bytes came although no head was accepted, neither a final one
        // nor a redirect's. The dropped count is not reset between hops, so the limit holds for
        // the redirect bodies of the whole reply.
        if (self->m_hopStatus == 0 || self->m_dropped > self->m_maxBodyBytes) {
            self->refuse(ProtocolFailure, tr("The reply is malformed"));
            return 0;
        }
        return size_t(bytes);
    }
    // Two limits apply: all bytes received against the body limit, and the bytes the caller has
    // not read yet against what may be held in memory. Both are tested before the chunk is stored.
    if (self->m_received + bytes > self->m_maxBodyBytes || self->unread() + bytes > ReplyLimits::MaxBodyInMemory) {
        self->m_bodyTooLarge = true;
        self->refuse(ProtocolFailure, tr("The reply's body is over the limit"));
        return 0;
    }
    const qint64 buffer = self->readBufferSize();
    // Only a buffer that is already full pauses, so it can end up over its size by one chunk: with
    // a size of 1000 and 900 unread, a chunk of 500 is still taken. On a pause libcurl keeps the
    // chunk and delivers it again later, which is why nothing may be counted before this point.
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
    // Returning 0 tells libcurl that the upload is at its end; an error has to abort instead, or
    // it would pass for a complete body.
    const qint64 read = self->m_requestBody.read(data, qint64(size * count));
    if (read < 0) {
        self->refuse(UnknownNetworkError, tr("The request body ended before its stated length"));
        return CURL_READFUNC_ABORT;
    }
    return size_t(read);
}

// A hop or a retry that sends the body again.
int CurlReply::onSeek(void *reply, curl_off_t offset, int origin)
{
    auto *self = static_cast<CurlReply *>(reply);
    if (origin != SEEK_SET || !self->m_requestBody.exists() || !self->m_requestBody.seek(qint64(offset))) {
        self->refuse(ContentReSendError, tr("The request body could not be sent again"));
        return CURL_SEEKFUNC_FAIL;
    }
    return CURL_SEEKFUNC_OK;
}

int CurlReply::onProgress(void *reply, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    // Only notes the count, to be compared with the line in lookAtLine(). A result other than 0
    // would abort the transfer.
    static_cast<CurlReply *>(reply)->m_uploadSent = uploaded;
    return 0;
}

void CurlReply::keepPaceFor(int ms)
{
    // libcurl takes whole seconds, so the time is rounded up: 1500 ms becomes 2 s. Rounding down
    // would turn a window below one second into 0.
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, long((ms + 999) / 1000));
}

// What libcurl handed over less what the kernel still holds unacknowledged
// (the body's share: the head and TLS framing go by too). A body sent again
// (a redirect, a retry) starts from nothing.
void CurlReply::lookAtLine()
{
    qint64 carried = m_uploadSent;
    if (m_lineTimer.isActive() && m_easy && m_driver) {
        const qint64 queued = m_driver->unacknowledgedBytes(m_easy);
        // The count does not fall while one sending goes on: with 100000 sent and 30000 queued it
        // is 70000, and a later look that finds 35000 queued leaves it there. The outer minimum
        // lets it drop when libcurl's own count starts again from 0.
        if (queued >= 0)
            carried = qMin(m_uploadSent, qMax(m_uploadCarried, m_uploadSent - queued));
    }
    if (carried != m_uploadCarried) {
        m_uploadCarried = carried;
        m_uploadPending = true;
    }
}

// The pace is kept while the line carried the pace's bytes of a window
// within each window.
void CurlReply::keepLinePace()
{
    if (m_pace.minBytesPerSecond <= 0 || m_pace.windowMs <= 0 || isFinished())
        return;
    const int window = m_thinking ? m_pace.thinkMs : m_pace.windowMs;
    const qint64 now = m_started.elapsed();
    const qint64 answerAllowance = answerAllowanceMs();
    // At 1000 bytes a second and a window of 5000 ms the mark moves on once 5000 more bytes were
    // carried. When the whole body is carried, any bytes since the mark move it, so the wait for
    // the answer counts from the look that found the body complete.
    if (m_uploadCarried - m_paceMark >= qint64(m_pace.minBytesPerSecond) * window / 1000 ||
        (answerAllowance > 0 && m_paceMark < m_uploadCarried)) {
        m_paceMark = m_uploadCarried;
        m_paceMarkAt = now;
    } else if (answerAllowance > 0 && now - m_paceMarkAt >= qMax<qint64>(window, answerAllowance)) {
        fail(TimeoutError, tr("No answer came within %1 s of the whole body being carried")
                               .arg(qMax<qint64>(window, answerAllowance) / 1000.0));
    } else if (answerAllowance == 0 && now - m_paceMarkAt >= window) {
        fail(TimeoutError, tr("Operation too slow: the line carried fewer than %1 bytes a second for %2 s")
                               .arg(m_pace.minBytesPerSecond)
                               .arg(window / 1000.0));
    }
}

// Called from report() and not from the header callback, so the handle's options are changed
// outside libcurl's callbacks.
void CurlReply::endSending()
{
    m_lineTimer.stop();
    if (m_pace.minBytesPerSecond > 0 && m_pace.windowMs > 0) {
        curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, long(m_pace.minBytesPerSecond));
        keepPaceFor(m_pace.windowMs);
    }
}

bool CurlReply::takeHeaderLine(const QByteArray &line)
{
    if (!m_answerBegun) {
        // Set before the timer is restarted, because answerAllowanceMs() gives 0 once it is true.
        // The first line of an interim answer counts too.
        m_answerBegun = true;
        // The time allowed for an answer to begin ends with its first line:
        // from here the stall limit counts as it does for any transfer.
        if (m_transferTimer.isActive())
            m_transferTimer.start(stallAllowanceMs());
    }
    switch (m_head.take(line)) {
    case ReplyHead::Line::Taken:
        return true;
    case ReplyHead::Line::End:
        return endOfHead();
    case ReplyHead::Line::Refused:
        break;
    }
    return refuse(ProtocolFailure, m_head.refusal());
}

// The head is complete: an interim answer waits for the next head, a
// redirect to follow ends the transfer; anything else is the caller's.
bool CurlReply::endOfHead()
{
    // Asks libcurl for the status it read, so that the parser's own reading can be judged against
    // it before anything acts on the head.
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (!m_head.judge(int(status)))
        return refuse(ProtocolFailure, m_head.refusal());
    if (m_head.status() < 200) {
        m_head.expectStatusLine();
        return true;
    }
    m_head.expectTrailers();
    if (RedirectRule::follows(m_head.status(), m_redirectPolicy) && !m_head.values("Location").isEmpty()) {
        // Its body is read and dropped, so that the connection can serve
        // the next hop; where it leads is known once libcurl is done.
        m_hopStatus = m_head.status();
        return true;
    }
    // An answer to HEAD, a 204 or a 304 may state a length but carries no body, so that length
    // must not be held against the limit.
    const bool bodyComes = m_verb != "HEAD" && m_head.status() != 204 && m_head.status() != 304;
    if (bodyComes && m_anyStatedLength && m_head.contentLength() >= 0)
        m_maxBodyBytes = m_head.contentLength();
    if (bodyComes && m_head.contentLength() > m_maxBodyBytes) {
        m_bodyTooLarge = true;
        return refuse(ProtocolFailure, tr("The reply's body is over the limit"));
    }
    // From here on onBody() stores the bytes for the caller instead of dropping them.
    m_headFinal = true;
    m_headPending = true;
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
    // Counts down on each redirect: with 2 allowed, the first two pass and the third is refused.
    if (m_redirectsLeft-- <= 0)
        return refuse(TooManyRedirectsError, tr("Too many redirects"));
    const RedirectRule::Verdict verdict = RedirectRule::judge(m_redirectPolicy, effective, resolved);
    if (!verdict.allowed())
        return refuse(verdict.error, verdict.text);
    // Copied, since the string belongs to the easy handle and nextHop() frees that handle before
    // it uses the address.
    m_nextHop = resolved;
    return true;
}

void CurlReply::nextHop()
{
    // Both values are taken out and cleared first: a status left in m_hopStatus would make
    // conclude() treat the next hop's final answer as another redirect.
    const QByteArray target = m_nextHop;
    const int status = m_hopStatus;
    m_nextHop.clear();
    m_hopStatus = 0;
    endTransfer();
    if (RedirectRule::turnsIntoGet(status, m_verb)) {
        m_verb = "GET";
        m_requestBody.drop();
        setOperation(QNetworkAccessManager::GetOperation);
    } else if (!m_requestBody.seek(0)) {
        fail(ContentReSendError, tr("The request body could not be sent again"));
        return;
    }
    if (!startTransfer(target))
        fail(m_refusal, m_refusalText);
}

// Records why the transfer must end but ends nothing itself, as it may run inside a libcurl
// callback. The first reason wins, so a later failure that follows from it does not hide it. The
// constant false lets callers refuse and return in one statement.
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
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_head.status());
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_head.reason());
    // Repeated names are joined first: each setRawHeader call walks all
    // headers set so far.
    QList<ReplyHead::Field> joined;
    QHash<QByteArray, int> index;
    for (const ReplyHead::Field &field : m_head.fields()) {
        // Names are matched without regard to case and keep their first spelling: "Vary: a" and
        // "vary: b" become "Vary: a, b". Set-Cookie is joined by line breaks, because a cookie's
        // expiry date may itself contain a comma.
        const QByteArray lower = field.first.toLower();
        const auto found = index.constFind(lower);
        if (found == index.constEnd()) {
            index.insert(lower, joined.size());
            joined.append(field);
        } else {
            joined[*found].second += (lower == "set-cookie" ? "\n" : ", ") + field.second;
        }
    }
    for (const ReplyHead::Field &field : qAsConst(joined))
        setRawHeader(field.first, field.second);
    saveCookies();
}

void CurlReply::saveCookies()
{
    // Uses url() as the address the cookies came from, so it has to run before conclude() moves
    // the URL on to the redirect's target.
    if (m_cookies &&
        request().attribute(QNetworkRequest::CookieSaveControlAttribute).toInt() != QNetworkRequest::Manual)
        HopCookies::save(m_cookies, m_head.values("Set-Cookie"), url());
}

// Emits in a fixed order: head, upload progress, then body, so a slot that reads the body already
// finds status and headers set. Each pending flag is cleared before its signal, as a slot may run
// code that comes back here.
void CurlReply::report()
{
    if (isFinished())
        return;
    // The server has done its work: its answer keeps the pace's own window.
    if (m_thinking && m_answerBegun && m_easy) {
        m_thinking = false;
        keepPaceFor(m_pace.windowMs);
    }
    if (m_lineTimer.isActive() && m_answerBegun && m_easy)
        endSending();
    lookAtLine();
    const QPointer<CurlReply> alive(this);
    const bool moved = m_headPending || m_bodyPending || m_uploadPending;
    // Something moved, so the stall limit starts over, with the allowance that holds at this
    // moment.
    if (moved && m_transferTimer.isActive())
        m_transferTimer.start(stallAllowanceMs());
    if (m_headPending) {
        m_headPending = false;
        applyHead();
        emit metaDataChanged();
        if (!alive || isFinished())
            return;
    }
    if (m_uploadPending) {
        m_uploadPending = false;
        emit uploadProgress(m_uploadCarried, m_requestBody.size());
        if (!alive || isFinished())
            return;
    }
    if (m_bodyPending) {
        m_bodyPending = false;
        emit downloadProgress(m_received, m_head.contentLength());
        if (alive && !isFinished())
            emit readyRead();
    }
}

// Runs once a transfer has ended. What it brought is reported first, so the caller gets the last
// bytes before the end. A recorded refusal goes before libcurl's code, which in that case would
// only say that a callback stopped the transfer.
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
        // The jar takes what a redirect set for its own address, also when
        // the redirect itself is not followed.
        saveCookies();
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
    // Only a caller that follows redirects itself learns where this answer
    // points. Under a following policy an answer that was not followed (a 300,
    // a 305) is final: QML's picture loader would otherwise fetch its target
    // anew and pass by the policy (from https to http).
    char *redirectTarget = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_REDIRECT_URL, &redirectTarget);
    if (redirectTarget && m_redirectPolicy == QNetworkRequest::ManualRedirectPolicy)
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(redirectTarget));
    const NetworkError statusError = errorForStatus(m_head.status());
    if (statusError != NoError) {
        // Body bytes already received stay in m_body, so the caller can still read the text of an
        // error answer.
        fail(statusError, QString::fromLatin1(m_head.reason()));
        return;
    }
    // Releases the handle, so whatever is asked of it, such as the redirect address above, has to
    // be read before. Finished is set before the signals, which makes an abort() from a slot do
    // nothing.
    detach();
    setFinished(true);
    // As with Qt's own replies: a body of unknown length reports its total
    // once it is complete.
    if (m_head.contentLength() < 0)
        emit downloadProgress(m_received, m_received);
    if (alive)
        emit finished();
}

void CurlReply::driverGone()
{
    // With the driver pointer cleared, a later endTransfer() does not call a driver that is going
    // away; it still frees the header list, which stays allocated here.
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
    // For QIODevice -1 means the end and 0 means nothing yet, so the end is reported only when the
    // reply has finished and its buffer is empty.
    if (count == 0)
        return isFinished() ? -1 : 0;
    memcpy(data, m_body.constData() + m_bodyRead, size_t(count));
    // Only the read position moves; the bytes before it are removed when the next chunk arrives or
    // the buffer is empty. Many small reads thus do not shift the array each time.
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
                // The reply may have finished or lost its driver between queuing and this call, so
                // that is checked again.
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
    // Handle and timers go first, so neither can report into a reply that has ended. The check
    // above makes a second failure do nothing, so the end is signalled once.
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
    m_lineTimer.stop();
    // The handle has to leave the driver's multi handle before it is cleaned up, and the header
    // list goes after the handle that refers to it.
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
    m_totalTimer.stop();
    endTransfer();
    m_driver = nullptr;
}

void CurlReply::abort()
{
    if (isFinished())
        return;
    // The device is closed before fail() emits, so slots of an aborted reply find nothing more to
    // read.
    QNetworkReply::close();
    fail(OperationCanceledError, tr("Operation canceled"));
}

void CurlReply::close()
{
    // On a finished reply abort() returns at once, so the device is closed here as well.
    abort();
    QNetworkReply::close();
}
