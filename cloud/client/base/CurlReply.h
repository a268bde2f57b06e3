#pragma once

#include "HopCookies.h"
#include "ReplyHead.h"
#include "ReplyLimits.h"
#include "RequestBody.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

class CurlDriver;
class QNetworkCookieJar;

// One HTTP exchange carried by libcurl (framing, interim answers, proxies,
// TLS, connection reuse), driven by the thread's CurlDriver. On top it keeps
// the client's policy, on what libcurl read of each answer:
// - each head is read and judged by ReplyHead, and measured as it arrives;
// - every reply has a body limit, a pace and a backstop (ReplyLimits'
//   defaults where the caller set none): a body is measured as it arrives,
//   a stated length over the limit is refused before any byte, and nothing
//   is kept past the limit; libcurl ends a hop that moves slower than the
//   pace for its window, except while a request body is sent: then the
//   pace, and the upload progress reported, are what the line carried of
//   it (what the peer acknowledged), not what the kernel took into its
//   send buffer (on a slow line a minute's worth and more at once); once
//   the whole body is carried, the answer may take as long as the body
//   would at the pace's slowest (a proxy that took the body at once may
//   pass it on that slowly), and so may the stall limit;
// - redirects are followed here, one transfer a hop, to the address libcurl
//   resolved and only as RedirectRule allows; the cookies every hop's answer
//   sets go to the manager's jar for that hop's address, from which the
//   next hops take theirs (HopCookies);
// - a request body (RequestBody) is rewound for every hop or retry that
//   sends it again, and a request whose headers cannot be sent as given is
//   refused unsent;
// - a body that libcurl could not read whole ends as an error, never as a
//   shorter success.
// Made by CheckedNetworkAccess; lives in the thread that made it.
class CurlReply : public QNetworkReply
{
    Q_OBJECT

public:
    struct Setup
    {
        QByteArray verb;
        QNetworkRequest request;
        QIODevice *outgoing = nullptr;
        QNetworkProxy proxy;
        QNetworkRequest::RedirectPolicy redirectPolicy = QNetworkRequest::ManualRedirectPolicy;
        QPointer<QNetworkCookieJar> cookies;
        int transferTimeoutMs = 0; // longest stretch without progress; 0: none
        qint64 maxBodyBytes = 0;   // 0: ReplyLimits::DefaultBodyBytes
        ReplyLimits::Pace pace = ReplyLimits::DefaultPace;
    };

    CurlReply(const Setup &setup, QObject *parent);
    ~CurlReply() override;

    // Refuses a head of more than `bytes` (0: MaxHeadBytes). Call before the
    // event loop runs.
    void limitHead(qint64 bytes) { m_head.limit(bytes); }
    bool headTooLarge() const { return m_head.tooLarge(); }
    // Fails the reply once its body passes `bytes` (0: the default). Call
    // before the event loop runs.
    void limitBody(qint64 bytes);
    // From then on a stated length is the body's limit, however large (a body
    // written to a file, which the disk bounds); the body limit holds for a
    // body of unstated length. Call before the event loop runs.
    void takeAnyStatedLength() { m_anyStatedLength = true; }
    bool bodyTooLarge() const { return m_bodyTooLarge; }
    // Fails the reply once it has run for `ms`, when that comes before its
    // backstop (an API call, whose answer is short). Call before the event
    // loop runs.
    void limitTotalTime(qint64 ms);
    // Fails the reply once it moves nothing for `ms`, when that is shorter
    // than its manager's transfer time-out (0: that time-out alone).
    void limitStall(int ms);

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
    static size_t onHeader(char *data, size_t size, size_t count, void *reply);
    static size_t onBody(char *data, size_t size, size_t count, void *reply);
    static size_t onUpload(char *data, size_t size, size_t count, void *reply);
    static int onSeek(void *reply, curl_off_t offset, int origin);
    static int onProgress(void *reply, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);

    bool startTransfer(const QByteArray &target);
    void configure(const QByteArray &target);
    void setVerb();
    // Sets the window over which libcurl measures the hop's pace.
    void keepPaceFor(int ms);
    // While a body is sent: what the line carried of it, and whether that
    // keeps the pace.
    void lookAtLine();
    void keepLinePace();
    // Leaves the pace to libcurl again once the answer begins.
    void endSending();
    // How long the answer may take once the whole body was carried: the
    // body's time at the pace's slowest; 0 before then, or with no pace.
    qint64 answerAllowanceMs() const;
    // The stall limit as it stands: the answer's allowance when longer.
    int stallAllowanceMs() const;
    bool takeHeaderLine(const QByteArray &line);
    bool endOfHead();
    bool takeBody(const char *data, qint64 bytes);
    bool followRedirect();
    void nextHop();
    bool refuse(NetworkError error, const QString &text);
    void applyHead();
    // Saves what the current hop's answer set in the manager's jar.
    void saveCookies();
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

    RequestBody m_requestBody;
    qint64 m_uploadSent = 0;    // sent, as libcurl counts it
    qint64 m_uploadCarried = 0; // of it, carried by the line (acknowledged)
    QTimer m_lineTimer;         // looks at the line while the body is sent
    qint64 m_paceMark = 0;      // carried when the pace was last met
    qint64 m_paceMarkAt = 0;    // when, since m_started
    QNetworkRequest::RedirectPolicy m_redirectPolicy;
    int m_redirectsLeft = 0;
    int m_hopStatus = 0;  // of a redirect to follow once its transfer ended
    QByteArray m_nextHop; // where it leads
    qint64 m_dropped = 0; // its body's bytes
    QPointer<QNetworkCookieJar> m_cookies;
    QTimer m_transferTimer; // the stall limit
    int m_stallMs = 0;
    QElapsedTimer m_started;
    QTimer m_totalTimer;
    ReplyLimits::Pace m_pace;
    bool m_answerBegun = false; // the hop's first header line came
    bool m_thinking = false;    // the hop's pace is measured over its think time

    ReplyHead m_head;
    bool m_headFinal = false;
    bool m_headPending = false;
    NetworkError m_refusal = NoError;
    QString m_refusalText;

    QByteArray m_body; // body bytes that came, from m_bodyRead on not read yet
    int m_bodyRead = 0;
    qint64 m_received = 0;
    qint64 m_maxBodyBytes = ReplyLimits::DefaultBodyBytes;
    bool m_anyStatedLength = false;
    bool m_bodyTooLarge = false;
    bool m_bodyPending = false;
    bool m_uploadPending = false;
    bool m_paused = false;
    bool m_resumeQueued = false;
};
