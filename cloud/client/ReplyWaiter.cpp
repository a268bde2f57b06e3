/*
 * Waits in a nested event loop that quits on the reply's finished signal; two optional timers cut
 * the wait short by aborting the reply, which raises that same signal.
 */
#include "ReplyWaiter.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

ReplyWaiter::Outcome ReplyWaiter::wait(QNetworkReply *reply) const
{
    // A finished reply does not send its signal again, so the loop below would never quit.
    if (reply->isFinished())
        return Outcome::Finished;

    QEventLoop loop;
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    auto expire = [reply, &timedOut] {
        if (reply->isFinished())
            return;
        timedOut = true;
        reply->abort();
    };

    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, &loop, expire);
    if (m_totalMs > 0)
        total.start(m_totalMs);

    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &loop, expire);
    if (m_idleMs > 0) {
        // Progress in either direction starts the full idle time again.
        auto restartIdle = [&idle, this](qint64, qint64) { idle.start(m_idleMs); };
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, restartIdle);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, restartIdle);
        idle.start(m_idleMs);
    }

    loop.exec();
    return timedOut ? Outcome::TimedOut : Outcome::Finished;
}
