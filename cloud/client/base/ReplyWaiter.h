#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

// Blocks the calling thread in a local event loop until a network reply has
// finished. A reply that runs past `totalMs`, or that moves no data for
// `idleMs`, is aborted (0 switches a limit off), so a stalled server never
// holds a pool thread for ever.
class ReplyWaiter
{
public:
    // What a finished (or abandoned) reply leaves behind.
    struct Result
    {
        bool timedOut = false;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0; // HTTP status; 0 when no answer came
        QString errorText;
        QByteArray body;

        bool failed() const { return timedOut || error != QNetworkReply::NoError; }
    };

    ReplyWaiter(int totalMs, int idleMs)
        : m_totalMs(totalMs)
        , m_idleMs(idleMs)
    {
    }

    // Waits for the reply, then reads its outcome and whole body. The caller
    // still owns the reply.
    Result wait(QNetworkReply *reply) const;

private:
    int m_totalMs;
    int m_idleMs;
};
