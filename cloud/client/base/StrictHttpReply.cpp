/*
 * Speaks HTTP/1.1 over a socket and presents the exchange as a QNetworkReply, with a new
 * connection for each redirect. Once connected, or encrypted for https, sendRequest() writes the
 * head and sendBody() feeds the body as the socket drains. receive() passes input to the parser,
 * takeHead() publishes the head or starts over, and readData() hands out the buffered body. The
 * exchange ends in complete() or fail(), which drop the socket before they signal. A slot may
 * abort or delete the reply, so code that goes on after an emit first checks that it still exists.
 */
#include "StrictHttpReply.h"

#include <QBuffer>
#include <QSslSocket>

#include <cstring>

namespace {

constexpr qint64 UploadPieceBytes = 64 * 1024;
// sendBody() adds a piece only while less than this waits in the socket, so the queue stays under
// 256 + 64 = 320 KiB however large the body is.
constexpr qint64 UploadQueueBytes = 256 * 1024;

// Statuses without an error of their own fall back on their range: 502 becomes UnknownServerError
// and 429 UnknownContentError, while anything below 400 is no error.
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
    if (status >= 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

// The TLS failures listed share one reply error, and a socket error without a counterpart becomes
// UnknownNetworkError.
QNetworkReply::NetworkError errorForSocket(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

// 300 and 304 are not among them, so they reach the caller as ordinary answers even with a
// Location.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// An explicit policy wins over the older follow attribute; with neither set, redirects are left to
// the caller.
QNetworkRequest::RedirectPolicy redirectPolicyOf(const QNetworkRequest &request)
{
    const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (policy.isValid())
        return QNetworkRequest::RedirectPolicy(policy.toInt());
    return request.attribute(QNetworkRequest::FollowRedirectsAttribute).toBool()
               ? QNetworkRequest::NoLessSafeRedirectPolicy
               : QNetworkRequest::ManualRedirectPolicy;
}

} // namespace

StrictHttpReply::StrictHttpReply(const QByteArray &verb, const QNetworkRequest &request, QIODevice *outgoing,
                                 QObject *parent)
    : QNetworkReply(parent)
    , m_verb(verb)
    , m_outgoing(outgoing)
    , m_redirectsLeft(request.maximumRedirectsAllowed())
{
    setRequest(request);
    setUrl(request.url());
    setOperation(verb == "GET"    ? QNetworkAccessManager::GetOperation
                 : verb == "HEAD" ? QNetworkAccessManager::HeadOperation
                 : verb == "PUT"  ? QNetworkAccessManager::PutOperation
                 : verb == "POST" ? QNetworkAccessManager::PostOperation
                                  : QNetworkAccessManager::CustomOperation);
    // Unbuffered, so that QIODevice keeps no second copy of the body and reads come straight to
    // readData().
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // A body of unknown size is taken whole first, so that its length can be
    // stated.
    if (m_outgoing && m_outgoing->isSequential()) {
        auto *copy = new QBuffer(this);
        copy->setData(m_outgoing->readAll());
        copy->open(QIODevice::ReadOnly);
        m_outgoing = copy;
    }
    connectTo(url());
}

StrictHttpReply::~StrictHttpReply() = default;

void StrictHttpReply::connectTo(const QUrl &target)
{
    // On a redirect the previous hop's socket is still there; it goes first, so that none of its
    // late signals reach the new exchange.
    dropConnection();
    m_parser = std::make_unique<HttpResponseParser>(m_maxHeadBytes);
    m_input.clear();
    const bool secure = target.scheme() == QLatin1String("https");
    const quint16 port = quint16(target.port(secure ? 443 : 80));
    QSslSocket *tls = secure ? new QSslSocket(this) : nullptr;
    m_socket = tls ? tls : new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &StrictHttpReply::receive);
    connect(m_socket, &QTcpSocket::disconnected, this, &StrictHttpReply::connectionEnded);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &StrictHttpReply::socketFailed);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &StrictHttpReply::sendBody);
    if (tls) {
        tls->setSslConfiguration(request().sslConfiguration());
        // Over TLS the request waits for encrypted, not connected, so that no byte of it leaves
        // before the handshake is done.
        connect(tls, &QSslSocket::encrypted, this, &StrictHttpReply::sendRequest);
        tls->connectToHostEncrypted(target.host(), port);
    } else {
        connect(m_socket, &QTcpSocket::connected, this, &StrictHttpReply::sendRequest);
        m_socket->connectToHost(target.host(), port);
    }
}

void StrictHttpReply::sendRequest()
{
    // The caller's limit is known by now: it is set before the event loop runs.
    m_parser = std::make_unique<HttpResponseParser>(m_maxHeadBytes);
    const QUrl target = url();
    QByteArray path = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (path.isEmpty())
        path = "/";
    QByteArray host = target.host(QUrl::FullyEncoded).toUtf8();
    // QUrl gives an IPv6 host without its brackets: "::1" becomes "[::1]", and with a stated port
    // "[::1]:8080".
    if (host.contains(':'))
        host = '[' + host + ']';
    if (target.port() != -1)
        host += ':' + QByteArray::number(target.port());

    m_uploaded = 0;
    m_uploadTotal = 0;
    if (m_outgoing) {
        bool stated = false;
        m_uploadTotal = request().header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
        if (!stated)
            m_uploadTotal = m_outgoing->size() - m_outgoing->pos();
    }

    QByteArray head = m_verb + ' ' + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
    // A POST or PUT without a body still states a length, of 0; a GET without one states none.
    if (m_outgoing || m_verb == "POST" || m_verb == "PUT")
        head += "Content-Length: " + QByteArray::number(m_uploadTotal) + "\r\n";
    const QList<QByteArray> names = request().rawHeaderList();
    for (const QByteArray &name : names) {
        const QByteArray lower = name.toLower();
        // These are written above from the exchange itself. A caller's copy would repeat them, and
        // after a redirect that turned into a GET it would state the length of a body no longer
        // sent.
        if (lower == "host" || lower == "connection" || lower == "content-length")
            continue;
        head += name + ": " + request().rawHeader(name) + "\r\n";
    }
    if (!request().hasRawHeader("User-Agent"))
        head += "User-Agent: Mozilla/5.0\r\n";
    head += "\r\n";
    m_socket->write(head);
    // Queues the first pieces; the socket's bytesWritten signal calls for the rest.
    sendBody();
}

void StrictHttpReply::sendBody()
{
    // bytesWritten also comes for the head and after the last piece was queued, when there is
    // nothing to add.
    if (!m_outgoing || !m_socket || m_uploaded >= m_uploadTotal || isFinished())
        return;
    while (m_uploaded < m_uploadTotal && m_socket->bytesToWrite() < UploadQueueBytes) {
        const QByteArray piece = m_outgoing->read(qMin(UploadPieceBytes, m_uploadTotal - m_uploaded));
        // The stated length has already gone out in the head, so a device that ends early leaves a
        // request that cannot be completed.
        if (piece.isEmpty()) {
            fail(UnknownNetworkError, tr("The request body ended before its stated length"));
            return;
        }
        m_socket->write(piece);
        m_uploaded += piece.size();
    }
    // What still waits in the socket is not counted as sent. The head waits there too, so the
    // difference can be negative: 100 body bytes queued with 300 waiting reports 0.
    emit uploadProgress(qMax<qint64>(0, m_uploaded - m_socket->bytesToWrite()), m_uploadTotal);
}

qint64 StrictHttpReply::bytesAvailable() const
{
    // The body lies in this class's own buffer, which QIODevice does not know of.
    return unread() + QNetworkReply::bytesAvailable();
}

qint64 StrictHttpReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin<qint64>(maxSize, unread());
    // 0 means nothing yet, -1 that no more will come; a finished reply still gives out its unread
    // bytes first.
    if (count == 0)
        return isFinished() ? -1 : 0;
    memcpy(data, m_body.constData() + m_bodyRead, size_t(count));
    m_bodyRead += int(count);
    // The buffer is emptied only once all of it was read, so that many small reads do not each
    // move the rest of the body.
    if (m_bodyRead == m_body.size()) {
        m_body.clear();
        m_bodyRead = 0;
    }
    // Reading was held back while the buffer was full.
    if (m_socket && m_socket->bytesAvailable() > 0 && !m_receiveQueued) {
        // Queued, so that no signal is emitted from inside the caller's read(); the flag keeps
        // further small reads from queueing more calls.
        m_receiveQueued = true;
        QMetaObject::invokeMethod(this, &StrictHttpReply::receive, Qt::QueuedConnection);
    }
    return count;
}

void StrictHttpReply::receive()
{
    m_receiveQueued = false;
    if (!m_socket || isFinished())
        return;
    const qint64 limit = readBufferSize();
    if (limit > 0) {
        // Bytes left in the socket's bounded buffer hold the server back. The limit stops further
        // reading but does not cap the buffer exactly: with a limit of 100 and 90 unread, one more
        // read may add up to 100.
        if (unread() >= limit)
            return;
        m_socket->setReadBufferSize(limit);
        m_input += m_socket->read(limit);
    } else {
        m_input += m_socket->readAll();
    }

    if (!m_parser->isHeadComplete()) {
        if (!m_parser->readHead(m_input, m_verb == "HEAD")) {
            if (m_parser->fault() != HttpResponseParser::Fault::None)
                parseFailed();
            return;
        }
        // On false the parser may belong to another hop or the reply may be deleted, so nothing
        // here may be touched any more.
        if (!takeHead())
            return;
    }

    // Read bytes go before more come, so that the buffer does not grow for ever.
    if (m_bodyRead > 0) {
        m_body.remove(0, m_bodyRead);
        m_bodyRead = 0;
    }
    const qint64 before = m_body.size();
    m_parser->readBody(m_input, m_body);
    if (m_parser->fault() != HttpResponseParser::Fault::None) {
        parseFailed();
        return;
    }
    if (m_body.size() > before) {
        m_received += m_body.size() - before;
        const QPointer<StrictHttpReply> alive(this);
        emit downloadProgress(m_received, m_parser->contentLength());
        if (alive && !isFinished())
            emit readyRead();
        if (!alive || isFinished())
            return;
    }
    // Once the parser has the whole body the reply ends without waiting for the server to close.
    // Otherwise, under a read limit, bytes left in the socket get another turn, as they may bring
    // no readyRead of their own.
    if (m_parser->isDone())
        complete();
    else if (limit > 0 && m_socket && m_socket->bytesAvailable() > 0 && unread() < limit && !m_receiveQueued)
        QMetaObject::invokeMethod(this, &StrictHttpReply::receive, Qt::QueuedConnection);
}

// The head is complete: an interim answer waits for the next head, a
// redirect starts over, anything else becomes the reply's metadata. False
// when the body is not for the caller.
bool StrictHttpReply::takeHead()
{
    const int status = m_parser->status();
    if (status >= 100 && status < 200) {
        m_parser = std::make_unique<HttpResponseParser>(m_maxHeadBytes);
        // The next head may already lie in m_input behind the interim one, and no further signal
        // need come for it.
        receive();
        return false;
    }
    const QByteArray location = m_parser->header("Location");
    if (isRedirect(status) && !location.isEmpty() &&
        redirectPolicyOf(request()) != QNetworkRequest::ManualRedirectPolicy) {
        followRedirect(location);
        return false;
    }

    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_parser->reason());
    // Kept as the server wrote it: a relative target stays relative.
    if (isRedirect(status) && !location.isEmpty())
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(location));
    QList<QByteArray> named;
    for (const HttpResponseParser::Header &header : m_parser->headers()) {
        const QByteArray lower = header.first.toLower();
        // Names are compared in lower case, so "Set-Cookie" and "set-cookie" make one header,
        // under the spelling that came first.
        if (named.contains(lower))
            continue;
        named.append(lower);
        setRawHeader(header.first, m_parser->header(header.first));
    }
    // Only noted here; complete() raises it after the body, so that the caller can read the page
    // that came with a 404.
    m_statusError = errorForStatus(status);
    const QPointer<StrictHttpReply> alive(this);
    emit metaDataChanged();
    return alive && !isFinished();
}

// Starts the exchange again at location; false when the redirect is refused
// (the reply has failed then).
bool StrictHttpReply::followRedirect(const QByteArray &location)
{
    const QUrl target = url().resolved(QUrl::fromEncoded(location));
    const QString scheme = target.scheme();
    // With 2 allowed, the first two redirects leave 1 and 0, and the third fails.
    if (m_redirectsLeft-- <= 0) {
        fail(TooManyRedirectsError, tr("Too many redirects"));
        return false;
    }
    // connectTo() speaks plain HTTP to whatever is not https, so other schemes must stop here.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        fail(ProtocolUnknownError, tr("Redirect to an unsupported scheme"));
        return false;
    }
    const QNetworkRequest::RedirectPolicy policy = redirectPolicyOf(request());
    const bool lessSafe = url().scheme() == QLatin1String("https") && scheme == QLatin1String("http");
    const bool otherOrigin =
        target.scheme() != url().scheme() || target.host() != url().host() || target.port() != url().port();
    // UserVerifiedRedirectPolicy is refused outright, since nothing here waits for the caller's
    // consent.
    if ((policy == QNetworkRequest::NoLessSafeRedirectPolicy && lessSafe) ||
        (policy == QNetworkRequest::SameOriginRedirectPolicy && otherOrigin) ||
        policy == QNetworkRequest::UserVerifiedRedirectPolicy) {
        fail(InsecureRedirectError, tr("Insecure redirect"));
        return false;
    }
    const int status = m_parser->status();
    // A 303 turns all but HEAD into GET, a 301 or 302 only POST; a 307 or 308 keeps the verb and
    // sends the body again, so its device must go back to the start.
    if ((status == 303 && m_verb != "HEAD") || ((status == 301 || status == 302) && m_verb == "POST")) {
        m_verb = "GET";
        m_outgoing = nullptr;
        setOperation(QNetworkAccessManager::GetOperation);
    } else if (m_outgoing && !m_outgoing->reset()) {
        fail(ContentReSendError, tr("The request body cannot be sent again"));
        return false;
    }
    const QPointer<StrictHttpReply> alive(this);
    emit redirected(target);
    if (!alive || isFinished())
        return true;
    // Set before connecting, because sendRequest() builds the path and the Host field from url().
    setUrl(target);
    connectTo(target);
    return true;
}

void StrictHttpReply::connectionEnded()
{
    if (isFinished() || !m_socket)
        return;
    // What arrived before the end is read first, whatever the read buffer.
    setReadBufferSize(0);
    receive();
    if (isFinished() || !m_parser)
        return;
    // The close may be the proper end of the body or a cut, and only the parser can tell which.
    m_parser->endOfStream();
    if (m_parser->isDone())
        complete();
    else
        parseFailed();
}

void StrictHttpReply::socketFailed()
{
    if (isFinished() || !m_socket)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // The end of the connection is judged by what it left unsaid.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // A socket still closing emits disconnected later, which calls connectionEnded(); one
        // already unconnected is handled at once.
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            connectionEnded();
        return;
    }
    fail(errorForSocket(error), m_socket->errorString());
}

void StrictHttpReply::parseFailed()
{
    m_fault = m_parser->fault();
    switch (m_fault) {
    case HttpResponseParser::Fault::HeadTooLarge:
        fail(ProtocolFailure, tr("The reply's headers are over the limit"));
        break;
    case HttpResponseParser::Fault::Cut:
        fail(RemoteHostClosedError, tr("The connection closed before the whole reply came"));
        break;
    default:
        fail(ProtocolFailure, tr("The reply is malformed"));
        break;
    }
}

void StrictHttpReply::fail(NetworkError error, const QString &text)
{
    if (isFinished())
        return;
    // The socket goes first and the state is set before any signal, so that slots see a finished
    // reply and no later socket event changes its error.
    dropConnection();
    setError(error, text);
    setFinished(true);
    const QPointer<StrictHttpReply> alive(this);
    emit errorOccurred(error);
    if (alive)
        emit finished();
}

void StrictHttpReply::complete()
{
    if (isFinished())
        return;
    dropConnection();
    // Must come before setFinished(), because fail() does nothing on a finished reply.
    if (m_statusError != NoError) {
        fail(m_statusError, QString::fromLatin1(m_parser->reason()));
        return;
    }
    setFinished(true);
    const QPointer<StrictHttpReply> alive(this);
    // As with Qt's own replies: a body of unknown length reports its total
    // once it is complete.
    if (m_parser->contentLength() < 0)
        emit downloadProgress(m_received, m_received);
    if (alive)
        emit finished();
}

void StrictHttpReply::abort()
{
    if (isFinished())
        return;
    // Makes the unread body unreadable. The call names the base class because this class's own
    // close() calls abort() and the two would recurse.
    QNetworkReply::close();
    fail(OperationCanceledError, tr("Operation canceled"));
}

// Closing an unfinished reply cancels it; on a finished one abort() does nothing and only the
// device is closed.
void StrictHttpReply::close()
{
    abort();
    QNetworkReply::close();
}

void StrictHttpReply::dropConnection()
{
    if (!m_socket)
        return;
    // Disconnected before abort(), whose disconnected signal would otherwise run
    // connectionEnded(). The socket is deleted later because one of its own signals may be what
    // led here, and the null pointer tells the other methods that the connection is gone.
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
}
