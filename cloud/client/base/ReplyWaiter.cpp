#include "ReplyWaiter.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

ReplyWaiter::Result ReplyWaiter::wait(QNetworkReply *reply) const
{
    Result result;
    QEventLoop loop;
    bool &timedOut = result.timedOut;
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
        auto restartIdle = [&idle, this](qint64, qint64) { idle.start(m_idleMs); };
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, restartIdle);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, restartIdle);
        idle.start(m_idleMs);
    }

    if (!reply->isFinished())
        loop.exec();

    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.errorText = reply->errorString();
    // An aborted or closed reply has nothing left to read.
    if (reply->isOpen())
        result.body = reply->readAll();
    return result;
}
