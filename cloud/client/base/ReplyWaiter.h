#pragma once

#include "ReplyLimits.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

class QIODevice;
class QNetworkRequest;

// Blocks the calling thread in a local event loop until a network reply has
// finished. A reply that runs past `totalMs` (also when one long event kept
// the loop from noticing in time), or that moves no data for `idleMs`, is
// aborted, so a stalled server never holds a pool thread for ever. The body
// is read as it arrives, so a size limit stops a reply before it fills the
// memory. A reply of the checked network access has a body limit, a pace and
// a backstop whatever the caller sets here (its manager's): a transfer that
// keeps moving goes on however long it takes, and once it has sent its
// whole body its answer may take as long as that body would at the pace's
// slowest, `idleMs` or not. `totalMs` is for an exchange
// whose answer is short (an API call); `totalMs` and `idleMs` of 0 set none
// of their own.
class ReplyWaiter
{
public:
    // What a finished (or abandoned) reply leaves behind.
    struct Result
    {
        bool timedOut = false;   // given up for time: the total, the idle time, the pace or the backstop
        bool tooLarge = false;   // the headers or the body passed their limit
        bool incomplete = false; // the body differs from its Content-Length, or the sink failed
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0; // HTTP status; 0 when no answer came
        QString errorText;
        QByteArray body;            // empty when the body went to a sink
        QByteArray contentEncoding; // the body's content coding, lower case; empty for none
        qint64 bodyBytes = 0;

        bool failed() const { return timedOut || tooLarge || incomplete || error != QNetworkReply::NoError; }
    };

    // The largest body kept in memory; larger ones go to a file (streamTo).
    static constexpr qint64 MaxBodyInMemory = ReplyLimits::MaxBodyInMemory;

    ReplyWaiter(int totalMs, int idleMs)
        : m_totalMs(totalMs)
        , m_idleMs(idleMs)
    {
    }

    // Gives up on a body of more than maxBodyBytes or headers of more than
    // maxHeaderBytes (0: the defaults; a body kept in memory never passes
    // MaxBodyInMemory; one streamed to a file with no limit set may be as
    // large as its stated length, and never passes
    // ReplyLimits::MaxFileBodyBytes when no length is stated).
    ReplyWaiter &limitSize(qint64 maxBodyBytes, qint64 maxHeaderBytes)
    {
        m_maxBodyBytes = maxBodyBytes;
        m_maxHeaderBytes = maxHeaderBytes;
        return *this;
    }
    // Writes the body to sink as it arrives instead of keeping it.
    ReplyWaiter &streamTo(QIODevice *sink)
    {
        m_sink = sink;
        return *this;
    }

    // Waits for the reply, then reads its outcome. The caller still owns the
    // reply.
    Result wait(QNetworkReply *reply) const;

    // Asks the server for the body as it is. Qt inflates a compressed reply
    // whole, before any size limit can see it.
    static void requestUncompressed(QNetworkRequest &request);

private:
    int m_totalMs;
    int m_idleMs;
    qint64 m_maxBodyBytes = 0;
    qint64 m_maxHeaderBytes = 0;
    QIODevice *m_sink = nullptr;
};
