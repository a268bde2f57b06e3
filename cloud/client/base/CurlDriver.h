#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <curl/curl.h>

class CurlReply;
class QSocketNotifier;

// Runs the libcurl transfers of one thread on that thread's Qt event loop:
// one multi handle, whose sockets are watched by socket notifiers and whose
// time-outs run on a timer. Connections (and their TLS sessions) stay open
// between the transfers of the thread, so requests to one server share one;
// an idle connection on which the server sent anything (an answer nobody
// asked for, or its close) is shut before libcurl may reuse it, so no
// request reads bytes that were not its answer.
// libcurl's callbacks only record what happened; the replies' signals are
// emitted afterwards, outside libcurl, so that a slot may abort or delete a
// reply.
class CurlDriver : public QObject
{
    Q_OBJECT

public:
    // The driver of the calling thread, made on first use and deleted when
    // the thread ends.
    static CurlDriver *forThisThread();

    ~CurlDriver() override;

    // Shared by the thread's transfers: TLS sessions and resolved names.
    CURLSH *share() const { return m_share; }
    // Sets what every transfer of the driver needs on its easy handle.
    void prepare(CURL *easy);

    // Starts the reply's transfer; false when libcurl refused it.
    bool add(CurlReply *reply);
    void remove(CurlReply *reply);
    // Lets a paused transfer go on and reports what it brought.
    void resume(CurlReply *reply);
    // The bytes the transfer's connection handed to the kernel that its
    // peer has not acknowledged yet; -1 when not known.
    qint64 unacknowledgedBytes(CURL *easy) const;

private:
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    CurlDriver();

    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *driver, void *);
    static int onTimer(CURLM *, long timeoutMs, void *driver);
    static int onCloseSocket(void *driver, curl_socket_t socket);
    void watch(curl_socket_t socket, int what);
    void unwatch(curl_socket_t socket);
    void act(curl_socket_t socket, int events);
    // Shuts the idle connections that have something to read.
    void shutStaleConnections();
    // Emits what the transfers brought and ends the finished ones.
    void settle();

    CURLM *m_multi;
    CURLSH *m_share;
    QTimer m_timer;
    QHash<curl_socket_t, Watch> m_watches;
    // Each transfer has an id of its own, never given twice: a finished
    // transfer's message cannot reach a reply that came after it.
    quint64 m_lastId = 0;
    QHash<quint64, QPointer<CurlReply>> m_replies;
    QSet<curl_socket_t> m_busy; // sockets a transfer is using
    QSet<curl_socket_t> m_idle; // sockets of kept connections between transfers
};
