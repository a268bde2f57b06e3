#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QThread;

namespace TestSupport {

// What the fake answers to one request.
struct FakeResponse
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers, e.g. Content-Type
    int delayMs = 0;                              // wait before the status line
    int chunkSize = 0;                            // > 0: send the body in pieces of this size ...
    int chunkIntervalMs = 0;                      // ... this far apart (a slow transfer)
    bool omitContentLength = false;               // body ends when the connection closes
    bool hang = false;                            // never answer (a stalled server)
    QByteArray rawHead = {};                      // sent instead of the status line and headers;
                                                  // over 1 MiB, with the body, as the client reads
    QString bodyFile = {};                        // body streamed from this file (any size)
    bool keepAlive = false;                       // the connection stays open for the next request
    bool drop = false;                            // close the connection without an answer
    QByteArray unsolicited = {};                  // sent on the kept connection after the answer ...
    int unsolicitedDelayMs = 0;                   // ... this much later

    static FakeResponse json(const QByteArray &body, int status = 200);
    // A success with this body behind `count` extra headers of `valueSize` bytes each.
    static FakeResponse headerFlood(int count, int valueSize, const QByteArray &body);
    // A success whose body goes out in chunked transfer coding exactly as
    // `framed` holds it (chunk sizes, data, last chunk, trailers), then the
    // connection closes.
    static FakeResponse chunked(const QByteArray &framed);
};

// One request as the fake received it. Header names are lower case.
struct RecordedRequest
{
    QByteArray method;
    QByteArray target; // as on the request line
    QString path;
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

// A small HTTP/1.1 server on 127.0.0.1 for tests, running in its own thread so
// that code under test may block the GUI thread while it waits for a reply.
// A connection is closed after the answer, unless the answer keeps it alive.
// Unknown routes answer 404 with an empty body.
class FakeHttpServer
{
public:
    using Handler = std::function<FakeResponse(const RecordedRequest &)>;

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    // Serve HTTPS with this certificate and key (call before start()).
    void setTls(const QSslCertificate &certificate, const QSslKey &key);

    bool start();
    quint16 port() const;
    QUrl baseUrl() const; // http(s)://127.0.0.1:<port>

    // Fixed answer for a method and path (the query is not part of the match).
    void setResponse(const QByteArray &method, const QString &path, const FakeResponse &response);
    // Reads what later connections send at this pace, through small socket
    // buffers, so that a client's upload moves at about that pace (a slow
    // link, or a server that reads slowly); 0: as fast as it comes.
    void setReadPace(int bytesPerSecond);

    // Computed answer, tried before the fixed ones; runs on the server thread.
    // Return a response with status 0 to fall through to the fixed answers.
    void setHandler(Handler handler);

    QList<RecordedRequest> requests() const;
    int requestCount() const;
    // Connections accepted (TLS handshakes, for an HTTPS fake) since start.
    int connectionCount() const;
    void clearRequests();
    // Spins the caller's event loop until n requests arrived or the time ran out.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Used by the server thread.
    FakeResponse respond(const RecordedRequest &request);
    void countConnection();
    int readPace() const;

private:
    class Worker;
    mutable QMutex m_mutex;
    QMap<QPair<QByteArray, QString>, FakeResponse> m_routes;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    int m_connections = 0;
    int m_readPace = 0;
    QSslCertificate m_certificate;
    QSslKey m_key;
    quint16 m_port = 0;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
};

} // namespace TestSupport
