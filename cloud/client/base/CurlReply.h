#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

class CurlDriver;
class QNetworkCookieJar;

// One HTTP exchange carried by libcurl (framing, interim answers, proxies,
// TLS, connection reuse), driven by the thread's CurlDriver. On top it keeps
// the client's policy, on what libcurl read of each answer (its status, the
// address it would redirect to), never on a second reading of its own:
// - a head whose parts libcurl and a careful reader could take for two
//   different things (a malformed status line or length, two lengths or
//   redirect targets, a transfer coding that was not asked for) is refused;
// - heads are measured as they arrive and refused past their limit, bodies
//   as they arrive past the caller's (limitBody), before any byte is kept;
// - redirects (301, 302, 303, 307, 308) are followed here, one transfer a
//   hop, to the address libcurl resolved and only as the request's policy
//   allows (no other scheme, not from https to http);
// - a request body is rewound for every hop or retry that sends it again,
//   and a request whose headers cannot be sent as given is refused unsent;
// - a body that libcurl could not read whole ends as an error, never as a
//   shorter success.
// Made by CheckedNetworkAccess; lives in the thread that made it.
class CurlReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Heads beyond this are refused when the caller set no smaller limit.
    static constexpr qint64 MaxHeadBytes = 1 << 20;
    // Header fields beyond this in one head are refused.
    static constexpr int MaxHeaderFields = 1000;
    // Body bytes the caller has not read beyond this fail the reply when the
    // caller set no smaller limit.
    static constexpr qint64 MaxUnreadBytes = qint64(1) << 30;

    struct Setup
    {
        QByteArray verb;
        QNetworkRequest request;
        QIODevice *outgoing = nullptr;
        QNetworkProxy proxy;
        QNetworkRequest::RedirectPolicy redirectPolicy = QNetworkRequest::ManualRedirectPolicy;
        QPointer<QNetworkCookieJar> cookies;
        int transferTimeoutMs = 0; // longest stretch without progress; 0: none
    };

    CurlReply(const Setup &setup, QObject *parent);
    ~CurlReply() override;

    // Refuses a head of more than `bytes` (0: MaxHeadBytes). Call before the
    // event loop runs.
    void limitHead(qint64 bytes) { m_maxHeadBytes = bytes > 0 ? qMin(bytes, MaxHeadBytes) : MaxHeadBytes; }
    bool headTooLarge() const { return m_headTooLarge; }
    // Fails the reply once its body passes `bytes` (0: no limit but
    // MaxUnreadBytes unread). Call before the event loop runs.
    void limitBody(qint64 bytes) { m_maxBodyBytes = bytes; }
    bool bodyTooLarge() const { return m_bodyTooLarge; }

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }
    void ignoreSslErrors() override;

    // For CurlDriver.
    CURL *easy() const { return m_easy; }
    quint64 transferId() const { return m_transferId; }
    void setTransferId(quint64 id) { m_transferId = id; }
    void report();
    void conclude(CURLcode code);
    void driverGone();

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    using Field = QPair<QByteArray, QByteArray>;
    struct Head
    {
        int status = 0;
        QByteArray statusLine;
        QByteArray reason;
        QList<Field> fields;
        QList<QByteArray> values(const QByteArray &name) const;
    };
    // Where the header lines of a transfer are.
    enum class HeadState { StatusLine, Fields, Trailers };

    static size_t onHeader(char *data, size_t size, size_t count, void *reply);
    static size_t onBody(char *data, size_t size, size_t count, void *reply);
    static size_t onUpload(char *data, size_t size, size_t count, void *reply);
    static int onSeek(void *reply, curl_off_t offset, int origin);
    static int onProgress(void *reply, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);

    bool startTransfer(const QByteArray &target);
    void configure(const QByteArray &target);
    void setVerb();
    bool rewindBody();
    bool takeHeaderLine(const QByteArray &line);
    bool endOfHead();
    bool checkFraming();
    bool followRedirect();
    void nextHop();
    bool refuse(NetworkError error, const QString &text);
    void applyHead();
    void fail(NetworkError error, const QString &text);
    void endTransfer();
    void detach();
    qint64 unread() const { return m_body.size() - m_bodyRead; }

    CURL *m_easy = nullptr;
    quint64 m_transferId = 0;
    curl_slist *m_headers = nullptr;
    QPointer<CurlDriver> m_driver;
    char m_errorText[CURL_ERROR_SIZE] = {};
    QByteArray m_verb;
    QNetworkProxy m_proxy;

    QIODevice *m_outgoing = nullptr;
    qint64 m_uploadStart = 0;
    qint64 m_uploadTotal = 0;
    qint64 m_uploaded = 0;   // read from the body
    qint64 m_uploadSent = 0; // sent, as libcurl counts it
    QNetworkRequest::RedirectPolicy m_redirectPolicy;
    int m_redirectsLeft = 0;
    int m_hopStatus = 0;  // of a redirect to follow once its transfer ended
    QByteArray m_nextHop; // where it leads
    qint64 m_dropped = 0; // its body's bytes
    QPointer<QNetworkCookieJar> m_cookies;
    QTimer m_transferTimer;

    qint64 m_maxHeadBytes = MaxHeadBytes;
    qint64 m_headBytes = 0;
    HeadState m_headState = HeadState::StatusLine;
    bool m_headTooLarge = false;
    Head m_head;
    bool m_headFinal = false;
    bool m_headPending = false;
    NetworkError m_refusal = NoError;
    QString m_refusalText;

    QByteArray m_body; // body bytes that came, from m_bodyRead on not read yet
    int m_bodyRead = 0;
    qint64 m_received = 0;
    qint64 m_maxBodyBytes = 0;
    bool m_bodyTooLarge = false;
    qint64 m_contentLength = -1;
    bool m_bodyPending = false;
    bool m_uploadPending = false;
    bool m_paused = false;
    bool m_resumeQueued = false;
};
