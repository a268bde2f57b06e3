/*
 * Runs a CONNECT proxy in a thread of its own that takes a client's bytes at once and hands them
 * to the server at a set pace. The worker makes one tunnel for each client, which holds the bytes
 * first to read the CONNECT head and then for a timer to pass on in pieces. proxy() names a usable
 * port only after start() has succeeded.
 */
#include "DrainingProxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace TestSupport {

namespace {

// How often the held bytes are passed on.
constexpr int DrainTickMs = 50;

// One client's tunnel: its CONNECT head, then bytes both ways.
class Tunnel : public QObject
{
public:
    // A pace of 100000 bytes a second gives 5000 bytes a tick. A slow pace is raised to one byte a
    // tick, which is 20 a second, while 0 stays 0 and passes nothing on.
    Tunnel(QTcpSocket *client, int bytesPerSecond, QObject *parent)
        : QObject(parent)
        , m_client(client)
        , m_bytesPerTick(bytesPerSecond > 0 ? qMax(1, bytesPerSecond * DrainTickMs / 1000) : 0)
    {
        // The socket becomes the tunnel's child, so the tunnel's deletion on disconnect frees it
        // too.
        client->setParent(this);
        connect(client, &QTcpSocket::readyRead, this, &Tunnel::takeFromClient);
        connect(client, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&m_server, &QTcpSocket::connected, this, [this] {
            m_client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            m_drain.start(DrainTickMs);
        });
        connect(&m_server, &QTcpSocket::readyRead, this, [this] { m_client->write(m_server.readAll()); });
        connect(&m_server, &QTcpSocket::disconnected, this, [this] { m_client->disconnectFromHost(); });
        connect(&m_drain, &QTimer::timeout, this, &Tunnel::drain);
    }

private:
    void takeFromClient()
    {
        m_held += m_client->readAll();
        // Once the connection to the server is begun, bytes are only gathered here; those that
        // come before it is made wait for the drain timer.
        if (m_server.state() != QAbstractSocket::UnconnectedState)
            return;
        const int end = m_held.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "CONNECT 127.0.0.1:<port> HTTP/1.1"
        const QList<QByteArray> words = m_held.left(m_held.indexOf("\r\n")).split(' ');
        const QList<QByteArray> target = words.value(1).split(':');
        // Only the head goes: bytes sent right behind it stay held as the first of the tunnel.
        m_held.remove(0, end + 4);
        if (words.value(0) != "CONNECT" || target.value(0) != "127.0.0.1") {
            m_client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            m_client->disconnectFromHost();
            return;
        }
        m_server.connectToHost(QHostAddress::LocalHost, quint16(target.value(1).toUInt()));
    }

    void drain()
    {
        if (m_bytesPerTick > 0 && !m_held.isEmpty()) {
            m_server.write(m_held.left(m_bytesPerTick));
            m_held.remove(0, m_bytesPerTick);
        }
    }

    QTcpSocket *m_client;
    QTcpSocket m_server;
    QTimer m_drain;
    QByteArray m_held; // taken from the client, not passed on yet
    int m_bytesPerTick;
};

} // namespace

class DrainingProxy::Worker : public QTcpServer
{
public:
    explicit Worker(int bytesPerSecond)
        : m_bytesPerSecond(bytesPerSecond)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = nextPendingConnection())
                new Tunnel(client, m_bytesPerSecond, this);
        });
    }

private:
    int m_bytesPerSecond;
};

DrainingProxy::DrainingProxy(int bytesPerSecond)
    : m_bytesPerSecond(bytesPerSecond)
{
}

DrainingProxy::~DrainingProxy()
{
    if (!m_thread)
        return;
    // The worker's sockets live in the proxy's thread, so it is deleted there, and the blocking
    // call ends before the event loop is told to quit.
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool DrainingProxy::start()
{
    // A second call starts nothing and reports how the first one went.
    if (m_thread)
        return m_port != 0;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("DrainingProxy"));
    m_thread->start();
    m_worker = new Worker(m_bytesPerSecond);
    m_worker->moveToThread(m_thread);
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            // Port 0 lets the system pick a free port; the blocking call has it stored before
            // start() reads it.
            if (m_worker->listen(QHostAddress::LocalHost, 0))
                m_port = m_worker->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return m_port != 0;
}

QNetworkProxy DrainingProxy::proxy() const
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port);
}

} // namespace TestSupport
