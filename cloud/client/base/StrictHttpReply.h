#pragma once

#include "HttpResponseParser.h"

#include <QNetworkReply>
#include <QPointer>

#include <memory>

class QTcpSocket;

// One HTTP/1.1 exchange over a connection of its own, read by
// HttpResponseParser: headers are measured as they arrive, and a body whose
// chunked framing is malformed, or that the connection cuts short, ends as
// an error instead of a shorter success. Follows redirects by the request's
// policy; TLS uses the request's SSL configuration with the peer checked.
// Lives in the thread that made it; made by CheckedNetworkAccess.
class StrictHttpReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Heads beyond this are refused when the caller set no smaller limit.
    static constexpr qint64 MaxHeadBytes = 1 << 20;

    StrictHttpReply(const QByteArray &verb, const QNetworkRequest &request, QIODevice *outgoing, QObject *parent);
    ~StrictHttpReply() override;

    // Refuses a head of more than `bytes` (0: MaxHeadBytes). Call before the
    // event loop runs.
    void limitHead(qint64 bytes) { m_maxHeadBytes = bytes > 0 ? qMin(bytes, MaxHeadBytes) : MaxHeadBytes; }
    bool headTooLarge() const { return m_fault == HttpResponseParser::Fault::HeadTooLarge; }

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void connectTo(const QUrl &url);
    void sendRequest();
    void sendBody();
    void receive();
    bool takeHead();
    bool followRedirect(const QByteArray &location);
    void connectionEnded();
    void socketFailed();
    void parseFailed();
    void fail(NetworkError error, const QString &text);
    void complete();
    void dropConnection();
    qint64 unread() const { return m_body.size() - m_bodyRead; }

    QByteArray m_verb;
    QIODevice *m_outgoing;
    qint64 m_uploadTotal = 0;
    qint64 m_uploaded = 0;
    int m_redirectsLeft;
    qint64 m_maxHeadBytes = MaxHeadBytes;
    QPointer<QTcpSocket> m_socket;
    std::unique_ptr<HttpResponseParser> m_parser;
    HttpResponseParser::Fault m_fault = HttpResponseParser::Fault::None;
    QByteArray m_input; // connection bytes not parsed yet
    QByteArray m_body;  // body bytes that came, from m_bodyRead on not read yet
    int m_bodyRead = 0;
    qint64 m_received = 0;
    NetworkError m_statusError = NoError;
    bool m_receiveQueued = false;
};
