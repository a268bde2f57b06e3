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

// One HTTP exchange carried by libcurl (framing, interim answers, redirects,
// proxies, TLS, connection reuse), driven by the thread's CurlDriver. On top
// it keeps the client's policy: heads are measured as they arrive and
// refused past their limit, a redirect that the request's policy forbids
// (another scheme, https to http) fails, and a body that libcurl could not
// read whole ends as an error, never as a shorter success. Made by
// CheckedNetworkAccess; lives in the thread that made it.
class CurlReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Heads beyond this are refused when the caller set no smaller limit.
    static constexpr qint64 MaxHeadBytes = 1 << 20;
    // Header fields beyond this in one head are refused.
    static constexpr int MaxHeaderFields = 1000;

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

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }
    void ignoreSslErrors() override;

    // For CurlDriver.
    CURL *easy() const { return m_easy; }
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
        QByteArray reason;
        QList<Field> fields;
        QByteArray field(const QByteArray &name) const;
    };

    static size_t onHeader(char *data, size_t size, size_t count, void *reply);
    static size_t onBody(char *data, size_t size, size_t count, void *reply);
    static size_t onUpload(char *data, size_t size, size_t count, void *reply);
    static int onSeek(void *reply, curl_off_t offset, int origin);
    static int onProgress(void *reply, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);

    void configure(const Setup &setup);
    void setVerb(const QByteArray &verb);
    bool takeHeaderLine(const QByteArray &line);
    bool endOfHead();
    bool allowRedirect(const QByteArray &location);
    bool refuse(NetworkError error, const QString &text);
    void applyHead();
    void fail(NetworkError error, const QString &text);
    void detach();
    qint64 unread() const { return m_body.size() - m_bodyRead; }

    CURL *m_easy = nullptr;
    curl_slist *m_headers = nullptr;
    QPointer<CurlDriver> m_driver;
    char m_errorText[CURL_ERROR_SIZE] = {};

    QIODevice *m_outgoing = nullptr;
    qint64 m_uploadStart = 0;
    qint64 m_uploadTotal = 0;
    qint64 m_uploaded = 0;   // read from the body
    qint64 m_uploadSent = 0; // sent, as libcurl counts it
    QNetworkRequest::RedirectPolicy m_redirectPolicy;
    int m_redirectsLeft = 0;
    QPointer<QNetworkCookieJar> m_cookies;
    QTimer m_transferTimer;

    qint64 m_maxHeadBytes = MaxHeadBytes;
    qint64 m_headBytes = 0;
    bool m_inHead = false;
    bool m_headTooLarge = false;
    Head m_head;
    bool m_headFinal = false;
    bool m_headPending = false;
    QList<QUrl> m_redirectsPending;
    NetworkError m_refusal = NoError;
    QString m_refusalText;

    QByteArray m_body; // body bytes that came, from m_bodyRead on not read yet
    int m_bodyRead = 0;
    qint64 m_received = 0;
    qint64 m_contentLength = -1;
    bool m_bodyPending = false;
    bool m_uploadPending = false;
    bool m_paused = false;
    bool m_resumeQueued = false;
};
