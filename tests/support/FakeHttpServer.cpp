/*
 * Answers HTTP or HTTPS on a local port from a thread of its own, recording each request and
 * replying from a handler or a table of routes. The worker gathers a connection's bytes until
 * parseRequest() finds a whole request, asks the owner's respond() for the reply and sends it
 * after its delay, at once, in slices or as a stream. The caller's threads and the server thread
 * share the routes, handler, recorded requests, connection count and read pace under one mutex. A
 * certificate has to be set before start(), which hands it to the worker.
 */
#include "FakeHttpServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSemaphore>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>
#include <sys/socket.h>

#include <memory>

namespace TestSupport {

namespace {

// What a streamed answer (a file, a large head) puts on the socket at once.
constexpr int StreamPieceBytes = 1 << 20;

// Drops the OpenSSL state of the calling thread, if the process loaded
// OpenSSL. A server thread left it to its thread-exit destructor, which runs
// after QThread::wait() has returned; when the process was exiting,
// OpenSSL's own exit clean-up freed the same state at that time: a double
// free.
void releaseTlsThreadState()
{
    for (const char *library : {"libcrypto.so.3", "libcrypto.so.1.1"}) {
        // RTLD_NOLOAD yields a handle only if the library is already in the process, so nothing is
        // loaded here. The handle still counts as a reference, which dlclose() gives back.
        void *crypto = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
        if (!crypto)
            continue;
        if (auto stop = reinterpret_cast<void (*)()>(dlsym(crypto, "OPENSSL_thread_stop")))
            stop();
        dlclose(crypto);
        return;
    }
}

} // namespace

FakeResponse FakeResponse::json(const QByteArray &body, int status)
{
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json;charset=UTF-8")));
    return response;
}

// Writes the whole head into rawHead, so answer() adds none of its own. A count of 2 with a
// valueSize of 3 gives "X-Flood-0: xxx" and "X-Flood-1: xxx" ahead of the length. Once the head
// passes StreamPieceBytes, answer() streams it.
FakeResponse FakeResponse::headerFlood(int count, int valueSize, const QByteArray &body)
{
    FakeResponse flood;
    flood.rawHead = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < count; ++i)
        flood.rawHead += "X-Flood-" + QByteArray::number(i) + ": " + QByteArray(valueSize, 'x') + "\r\n";
    flood.rawHead += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    flood.body = body;
    return flood;
}

// `framed` has to carry its chunk sizes and its ending chunk already: it goes out just as it is,
// so a test can also send framing that is broken.
FakeResponse FakeResponse::chunked(const QByteArray &framed)
{
    FakeResponse response;
    response.rawHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    response.body = framed;
    return response;
}

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Parses a request out of the bytes received so far; false while incomplete.
bool parseRequest(const QByteArray &buffer, RecordedRequest &request)
{
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // removes.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    const QUrl target(QString::fromLatin1(request.target));
    request.path = target.path();
    request.query = QUrlQuery(target);
    request.headers.clear();
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Header names were stored in lower case, hence this key. With the blank line found at byte 60
    // and a length of 10, the request is whole at 74 bytes; without the header the body counts as
    // empty.
    const int length = request.headers.value("content-length", "0").toInt();
    if (buffer.size() < headerEnd + 4 + length)
        return false;
    request.body = buffer.mid(headerEnd + 4, length);
    return true;
}

} // namespace

class FakeHttpServer::Worker : public QTcpServer
{
public:
    explicit Worker(FakeHttpServer *owner)
        : m_owner(owner)
    {
    }

    QSslCertificate certificate;
    QSslKey key;

protected:
    // Sets up one connection in the server's thread: a plain or TLS socket, a buffer for its
    // request, and a reader at full speed or at the set pace. The pace is read once here, so a
    // later setReadPace() touches only connections accepted after it.
    void incomingConnection(qintptr descriptor) override
    {
        m_owner->countConnection();
        const int pace = m_owner->readPace();
        if (pace > 0) {
            // The kernel's buffer bounds what the client may send ahead.
            const int small = 4096;
            ::setsockopt(int(descriptor), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        QTcpSocket *socket = nullptr;
        if (!certificate.isNull()) {
            auto *ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(descriptor);
            ssl->setLocalCertificate(certificate);
            ssl->setPrivateKey(key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        }
        // A request may arrive in several reads, so its bytes are kept between them, in a buffer
        // that lives until the socket disconnects.
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        auto take = [this, socket, buffer](const QByteArray &bytes) {
            buffer->append(bytes);
            RecordedRequest request;
            if (buffer->isEmpty() || !parseRequest(*buffer, request))
                return;
            // Emptied before the answer, so that the next request on a connection kept open starts
            // from nothing.
            buffer->clear();
            answer(socket, m_owner->respond(request));
        };
        if (pace <= 0) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket, take] { take(socket->readAll()); });
            return;
        }
        // A tenth of the pace every 100 ms (a byte at a time below 10 bytes a
        // second), taken from the kernel only then; a TLS handshake goes at
        // full speed first.
        const int piece = qMax(1, pace / 10);
        auto *reader = new QTimer(socket);
        // A pace of 1000 gives 100 bytes every 100 ms; a pace of 4 gives 1 byte every 250 ms.
        reader->setInterval(1000 * piece / pace);
        connect(reader, &QTimer::timeout, socket, [socket, take, piece] {
            // A wait of 0 takes in what the kernel holds without blocking the thread, which serves
            // the other connections too.
            socket->waitForReadyRead(0);
            take(socket->read(piece));
        });
        const auto startReading = [socket, reader, piece] {
            // Without this limit Qt would draw bytes from the kernel into its own buffer as they
            // came, and the client would not feel the pace.
            socket->setReadBufferSize(piece);
            reader->start();
        };
        if (auto *tls = qobject_cast<QSslSocket *>(socket))
            connect(tls, &QSslSocket::encrypted, reader, startReading);
        else
            startReading();
    }

private:
    // Picks the way a reply leaves. `hang` sends nothing and leaves the connection open, and
    // `drop` closes it without a byte, both before any delay. The rest waits for delayMs and is
    // then a streamed flood, a raw head with its body, or a head built from the fields with a body
    // or a file.
    void answer(QTcpSocket *socket, const FakeResponse &response)
    {
        if (response.hang)
            return;
        // The client may be gone before a timer fires, and the socket deleted with it, so each
        // delayed step checks this guard first.
        QPointer<QTcpSocket> guard(socket);
        if (response.drop) {
            socket->disconnectFromHost();
            return;
        }
        if (!response.unsolicited.isEmpty()) {
            // Both delays count from the request: a delayMs of 100 and an unsolicitedDelayMs of 50
            // send these bytes at 150 ms, 50 ms after the reply begins.
            QTimer::singleShot(response.delayMs + response.unsolicitedDelayMs, this, [guard, response] {
                if (guard)
                    guard->write(response.unsolicited);
            });
        }
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (!guard)
                return;
            if (response.rawHead.size() > StreamPieceBytes && response.chunkSize <= 0 && !response.keepAlive) {
                // A flood of a head goes out as the client reads it, as a
                // hostile server's would: the fake spends only what the
                // client takes, and a refusal ends it early.
                auto whole = std::make_shared<QBuffer>();
                // Head and body form one source, so the stream needs no seam between them.
                whole->setData(response.rawHead + response.body);
                sendStream(guard, whole);
                return;
            }
            if (!response.rawHead.isEmpty()) {
                // A raw head replaces the built one entirely: the reply's status, headers and
                // omitContentLength have no effect on it.
                guard->write(response.rawHead);
                sendBody(guard, response, 0);
                return;
            }
            // When a file is named its size counts and `body` is not sent.
            const qint64 length =
                response.bodyFile.isEmpty() ? response.body.size() : QFileInfo(response.bodyFile).size();
            QByteArray head =
                "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
            for (const auto &header : response.headers)
                head += header.first + ": " + header.second + "\r\n";
            if (!response.omitContentLength)
                head += "Content-Length: " + QByteArray::number(length) + "\r\n";
            // Either way this adds the empty line that ends the head.
            head += response.keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
            guard->write(head);
            if (response.bodyFile.isEmpty())
                sendBody(guard, response, 0);
            else
                sendStream(guard, std::make_shared<QFile>(response.bodyFile));
        });
    }

    // Sends the body whole, or with a chunkSize in slices, calling itself through a timer with the
    // next offset. Ten bytes in slices of 4 leave as 4, 4 and 2. These are plain slices in time,
    // without the framing of a chunked transfer. keepAlive is heeded only for a body sent whole; a
    // sliced one ends with the connection closed.
    void sendBody(QPointer<QTcpSocket> socket, const FakeResponse &response, int offset)
    {
        if (!socket)
            return;
        if (response.chunkSize <= 0) {
            socket->write(response.body);
            // disconnectFromHost() waits for the queued bytes to be written before it closes.
            if (!response.keepAlive)
                socket->disconnectFromHost();
            return;
        }
        socket->write(response.body.mid(offset, response.chunkSize));
        // Pushes the slice out now, so that it does not wait in the socket's buffer to leave with
        // a later one.
        socket->flush();
        const int next = offset + response.chunkSize;
        if (next >= response.body.size()) {
            socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(response.chunkIntervalMs, this,
                           [this, socket, response, next] { sendBody(socket, response, next); });
    }

    // Keeps a few pieces of the source (a file, a large answer) queued on the
    // socket until it is all sent, then closes the connection.
    // A TLS socket takes what it is given into a buffer of its own, reports
    // it written once encrypted and queues the encrypted bytes on its plain
    // socket: both count here.
    void sendStream(QPointer<QTcpSocket> socket, const std::shared_ptr<QIODevice> &source)
    {
        // A file's head has been written by now, so one that cannot be opened shows to the client
        // as a body cut short.
        if (!source->open(QIODevice::ReadOnly)) {
            socket->disconnectFromHost();
            return;
        }
        const QPointer<QSslSocket> tls = qobject_cast<QSslSocket *>(socket.data());
        // Counts the bytes given to the socket and not yet reported written. It is shared because
        // the lambdas below live on after this call returns.
        auto unencrypted = std::make_shared<qint64>(0);
        auto refill = [socket, tls, source, unencrypted] {
            const auto queued = [&] {
                return tls ? *unencrypted + tls->encryptedBytesToWrite() : socket->bytesToWrite();
            };
            // The loop pauses once 4 MiB are queued, and the signals connected below resume it as
            // the client reads. The check comes before each piece of 1 MiB, so about 5 MiB are
            // queued at most, whatever the size of the source.
            while (socket && socket->state() == QAbstractSocket::ConnectedState && queued() < 4 * StreamPieceBytes) {
                const QByteArray piece = source->read(StreamPieceBytes);
                if (piece.isEmpty()) {
                    socket->disconnectFromHost();
                    return;
                }
                *unencrypted += qMax<qint64>(0, socket->write(piece));
            }
        };
        // The count is lowered first, so that the refill sees the room just made. The connected
        // lambdas share ownership of the source, which keeps it open for as long as the socket may
        // ask for more.
        connect(socket.data(), &QTcpSocket::bytesWritten, socket.data(), [unencrypted, refill](qint64 written) {
            *unencrypted = qMax<qint64>(0, *unencrypted - written);
            refill();
        });
        // Encrypted bytes leaving the plain socket make room as well, and bytesWritten does not
        // report them.
        if (tls)
            connect(tls.data(), &QSslSocket::encryptedBytesWritten, tls.data(), refill);
        refill();
    }

    FakeHttpServer *m_owner;
};

FakeHttpServer::FakeHttpServer() = default;

// Shuts down in a fixed order: the worker is deleted in its own thread along with the sockets it
// owns, then the event loop is ended, and wait() lets the finished handler complete before the
// thread object goes.
FakeHttpServer::~FakeHttpServer()
{
    if (m_thread) {
        QMetaObject::invokeMethod(
            m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
}

// The worker gets its copy in start(), so a certificate set later would change the scheme in
// baseUrl() but not what the server speaks.
void FakeHttpServer::setTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

bool FakeHttpServer::start()
{
    // A second call starts nothing and only reports whether a port is held.
    if (m_thread)
        return m_port != 0;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("FakeHttpServer"));
    // Emitted in the thread before wait() returns; the sockets it still
    // holds go first.
    QObject::connect(m_thread, &QThread::finished, [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // This acts on the calling thread alone. The connection names no receiver, so the lambda
        // runs in the thread that emits the signal, which is the server's.
        releaseTlsThreadState();
    });
    m_thread->start();
    bool listening = false;
    m_worker = new Worker(this);
    // Filled in before the move and before listening, so no connection can find the worker without
    // its certificate.
    m_worker->certificate = m_certificate;
    m_worker->key = m_key;
    m_worker->moveToThread(m_thread);
    QMetaObject::invokeMethod(
        m_worker,
        [this, &listening] {
            // Port 0 lets the system choose a free one. The call blocks, which keeps the reference
            // to `listening` valid and has the port stored before start() returns.
            listening = m_worker->listen(QHostAddress::LocalHost, 0);
            m_port = m_worker->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

quint16 FakeHttpServer::port() const
{
    return m_port;
}

QUrl FakeHttpServer::baseUrl() const
{
    QUrl url;
    url.setScheme(m_certificate.isNull() ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

// The path is matched exactly and without a query, since respond() looks up the parsed path.
void FakeHttpServer::setResponse(const QByteArray &method, const QString &path, const FakeResponse &response)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert({method, path}, response);
}

void FakeHttpServer::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

// Returns a copy made under the lock, so the caller can walk it while the server records more.
QList<RecordedRequest> FakeHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int FakeHttpServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

// With 0 or less, connections are read at full speed.
void FakeHttpServer::setReadPace(int bytesPerSecond)
{
    QMutexLocker lock(&m_mutex);
    m_readPace = bytesPerSecond;
}

int FakeHttpServer::readPace() const
{
    QMutexLocker lock(&m_mutex);
    return m_readPace;
}

int FakeHttpServer::connectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

void FakeHttpServer::countConnection()
{
    QMutexLocker lock(&m_mutex);
    ++m_connections;
}

// Only the recorded requests go; the connection count, routes and handler stay.
void FakeHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

// Runs the caller's event loop between checks, because a client living in this thread could not
// send its requests otherwise. Requests recorded before the call count too, and a count already
// reached returns true even with a timeout of 0.
bool FakeHttpServer::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Runs in the server thread for each whole request. It records the request, then asks the handler,
// then the routes, and falls back to a 404.
FakeResponse FakeHttpServer::respond(const RecordedRequest &request)
{
    Handler handler;
    {
        // The handler is copied out and called after the lock is released, so it may itself use
        // methods that take the mutex, such as requests() or setResponse().
        QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        handler = m_handler;
    }
    if (handler) {
        const FakeResponse computed = handler(request);
        // A handler that returns status 0 leaves the request to the routes.
        if (computed.status != 0)
            return computed;
    }
    QMutexLocker lock(&m_mutex);
    const auto it = m_routes.constFind({request.method, request.path});
    if (it != m_routes.constEnd())
        return *it;
    FakeResponse notFound;
    notFound.status = 404;
    return notFound;
}

} // namespace TestSupport
