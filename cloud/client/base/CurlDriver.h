#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

class CurlReply;
class QSocketNotifier;

// Runs the libcurl transfers of one thread on that thread's Qt event loop:
// one multi handle, whose sockets are watched by socket notifiers and whose
// time-outs run on a timer. Connections (and their TLS sessions) stay open
// between the transfers of the thread, so requests to one server share one.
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

    bool add(CurlReply *reply);
    void remove(CurlReply *reply);
    // Lets a paused transfer go on and reports what it brought.
    void resume(CurlReply *reply);

private:
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    CurlDriver();

    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *driver, void *);
    static int onTimer(CURLM *, long timeoutMs, void *driver);
    void watch(curl_socket_t socket, int what);
    void unwatch(curl_socket_t socket);
    void act(curl_socket_t socket, int events);
    // Emits what the transfers brought and ends the finished ones.
    void settle();

    CURLM *m_multi;
    CURLSH *m_share;
    QTimer m_timer;
    QHash<curl_socket_t, Watch> m_watches;
    QList<QPointer<CurlReply>> m_replies;
};
