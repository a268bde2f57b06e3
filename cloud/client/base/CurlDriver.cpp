#include "CurlDriver.h"

#include "CurlReply.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QThreadStorage>

#include <mutex>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

CurlDriver *CurlDriver::forThisThread()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    static QThreadStorage<CurlDriver *> drivers;
    if (!drivers.hasLocalData()) {
        drivers.setLocalData(new CurlDriver);
        // Other threads' drivers go when their threads end; the main
        // thread's goes with the application, while its event loop's
        // parts still exist.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine([] { drivers.setLocalData(nullptr); });
    }
    return drivers.localData();
}

CurlDriver::CurlDriver()
    : m_multi(curl_multi_init())
    , m_share(curl_share_init())
{
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlDriver::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlDriver::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

CurlDriver::~CurlDriver()
{
    for (const QPointer<CurlReply> &reply : qAsConst(m_replies)) {
        if (!reply)
            continue;
        curl_multi_remove_handle(m_multi, reply->easy());
        reply->driverGone();
    }
    m_replies.clear();
    curl_multi_cleanup(m_multi);
    curl_share_cleanup(m_share);
    for (const Watch &watch : qAsConst(m_watches)) {
        delete watch.read;
        delete watch.write;
    }
}

void CurlDriver::prepare(CURL *easy)
{
    curl_easy_setopt(easy, CURLOPT_SHARE, m_share);
    // A connection takes this from the transfer that opened it; the driver
    // outlives every connection of its multi handle.
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlDriver::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
}

bool CurlDriver::add(CurlReply *reply)
{
    const quint64 id = ++m_lastId;
    curl_easy_setopt(reply->easy(), CURLOPT_PRIVATE, reinterpret_cast<void *>(quintptr(id)));
    if (curl_multi_add_handle(m_multi, reply->easy()) != CURLM_OK)
        return false;
    m_replies.insert(id, reply);
    reply->setTransferId(id);
    return true;
}

void CurlDriver::remove(CurlReply *reply)
{
    curl_multi_remove_handle(m_multi, reply->easy());
    m_replies.remove(reply->transferId());
}

void CurlDriver::resume(CurlReply *reply)
{
    curl_easy_pause(reply->easy(), CURLPAUSE_CONT);
    settle();
}

// libcurl names a transfer's socket only once the transfer is done: the
// socket is the one of the driver's busy ones with the transfer's two ends.
qint64 CurlDriver::unacknowledgedBytes(CURL *easy) const
{
    long localPort = 0;
    long peerPort = 0;
    if (curl_easy_getinfo(easy, CURLINFO_LOCAL_PORT, &localPort) != CURLE_OK ||
        curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &peerPort) != CURLE_OK || localPort <= 0 || peerPort <= 0)
        return -1;
    const auto portOf = [](const sockaddr_storage &address) {
        if (address.ss_family == AF_INET)
            return long(ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port));
        if (address.ss_family == AF_INET6)
            return long(ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port));
        return 0L;
    };
    for (const curl_socket_t socket : m_busy) {
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (::getsockname(socket, reinterpret_cast<sockaddr *>(&local), &localSize) != 0 ||
            ::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0 || portOf(local) != localPort ||
            portOf(peer) != peerPort)
            continue;
        int queued = 0;
        return ::ioctl(socket, SIOCOUTQ, &queued) == 0 ? queued : -1;
    }
    return -1;
}

int CurlDriver::onSocket(CURL *, curl_socket_t socket, int what, void *driver, void *)
{
    auto *self = static_cast<CurlDriver *>(driver);
    if (what == CURL_POLL_REMOVE) {
        self->m_busy.remove(socket);
        self->unwatch(socket);
    } else {
        self->m_idle.remove(socket);
        self->m_busy.insert(socket);
        self->watch(socket, what);
    }
    return 0;
}

int CurlDriver::onTimer(CURLM *, long timeoutMs, void *driver)
{
    auto *self = static_cast<CurlDriver *>(driver);
    // Never acts from inside libcurl: a due time-out runs from the event loop.
    if (timeoutMs < 0)
        self->m_timer.stop();
    else
        self->m_timer.start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

int CurlDriver::onCloseSocket(void *driver, curl_socket_t socket)
{
    auto *self = static_cast<CurlDriver *>(driver);
    self->m_idle.remove(socket);
    self->m_busy.remove(socket);
    return ::close(socket);
}

void CurlDriver::watch(curl_socket_t socket, int what)
{
    Watch &watch = m_watches[socket];
    auto notifier = [this, socket](QSocketNotifier *&slot, QSocketNotifier::Type type, int event) {
        if (!slot) {
            slot = new QSocketNotifier(socket, type, this);
            connect(slot, &QSocketNotifier::activated, this, [this, socket, event] { act(socket, event); });
        }
        return slot;
    };
    const bool read = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool write = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (read || watch.read)
        notifier(watch.read, QSocketNotifier::Read, CURL_CSELECT_IN)->setEnabled(read);
    if (write || watch.write)
        notifier(watch.write, QSocketNotifier::Write, CURL_CSELECT_OUT)->setEnabled(write);
}

void CurlDriver::unwatch(curl_socket_t socket)
{
    const Watch watch = m_watches.take(socket);
    // The notifier may be the one whose signal is being handled.
    for (QSocketNotifier *notifier : {watch.read, watch.write}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->disconnect(this);
            notifier->deleteLater();
        }
    }
}

void CurlDriver::act(curl_socket_t socket, int events)
{
    shutStaleConnections();
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    settle();
}

// Between two answers the server has nothing to say: whatever is waiting on
// an idle connection (a second answer, bytes past the last one) would be read
// as the next request's answer, and libcurl would take such a connection as
// alive. Shut, it reads as closed, and libcurl opens a new one instead.
// Bytes that come after a request was sent cannot be told from its answer by
// any HTTP/1.1 client.
void CurlDriver::shutStaleConnections()
{
    for (auto it = m_idle.begin(); it != m_idle.end();) {
        pollfd waiting{*it, POLLIN, 0};
        if (!m_busy.contains(*it) && ::poll(&waiting, 1, 0) != 0) {
            ::shutdown(*it, SHUT_RDWR);
            it = m_idle.erase(it);
        } else {
            ++it;
        }
    }
}

void CurlDriver::settle()
{
    const QList<QPointer<CurlReply>> replies = m_replies.values();
    for (const QPointer<CurlReply> &reply : replies) {
        if (reply)
            reply->report();
    }
    QList<QPair<quint64, CURLcode>> done;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void *id = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &id);
        done.append({quint64(quintptr(id)), message->data.result});
        // A kept connection is idle from now on, unless another transfer
        // took it already.
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(message->easy_handle, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
            socket != CURL_SOCKET_BAD && !m_busy.contains(socket))
            m_idle.insert(socket);
    }
    for (const auto &ended : qAsConst(done)) {
        const QPointer<CurlReply> reply = m_replies.value(ended.first);
        if (reply)
            reply->conclude(ended.second);
    }
}
