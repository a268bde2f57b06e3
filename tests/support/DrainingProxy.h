#pragma once

#include <QNetworkProxy>
#include <QtGlobal>

class QThread;

namespace TestSupport {

// An HTTP proxy on 127.0.0.1, in its own thread, that tunnels (CONNECT) to
// ports of 127.0.0.1 as a school's proxy does behind a slow line: it takes
// what the client sends as fast as it comes and passes it on to the server
// at `bytesPerSecond` (0: never), while the server's answer goes back at
// once. An upload through it is carried at once and reaches the server
// slowly: the server's answer comes long after the client's last byte.
class DrainingProxy
{
public:
    explicit DrainingProxy(int bytesPerSecond);
    ~DrainingProxy();
    DrainingProxy(const DrainingProxy &) = delete;
    DrainingProxy &operator=(const DrainingProxy &) = delete;

    bool start();
    // The proxy to set on a manager or the application.
    QNetworkProxy proxy() const;

private:
    class Worker;
    int m_bytesPerSecond;
    quint16 m_port = 0;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
};

} // namespace TestSupport
