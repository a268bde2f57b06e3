#pragma once

#include "ReplyLimits.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

// The head of one answer, taken line by line as libcurl hands it over and
// judged on what libcurl itself read of it (its status, its length), never
// on a second reading of its own: a head whose parts libcurl and a careful
// reader could take for two different things (a malformed status line or
// length, two lengths or redirect targets, a transfer coding that was not
// asked for, a folded framing field) is refused, and so is a head past its
// limit, as it arrives.
class ReplyHead
{
    Q_DECLARE_TR_FUNCTIONS(ReplyHead)

public:
    using Field = QPair<QByteArray, QByteArray>;
    enum class Line { Taken, End, Refused };

    // Refuses a head of more than `bytes` (0: MaxHeadBytes, never more).
    void limit(qint64 bytes);
    bool tooLarge() const { return m_tooLarge; }

    // Takes one line, its line end included. The first line of a head is
    // its status line; End comes with the blank line that closes it. Lines
    // after expectTrailers() are taken and dropped.
    Line take(const QByteArray &line);
    // At the end of a head: checks the status line against `status`, the
    // status libcurl read, and the body's framing. False when refused.
    bool judge(int status);
    // The next line starts a new head (after an interim answer).
    void expectStatusLine() { m_state = State::StatusLine; }
    // The head is done; what follows the body (trailers) is not the caller's.
    void expectTrailers() { m_state = State::Trailers; }

    int status() const { return m_status; }
    const QByteArray &reason() const { return m_reason; }
    const QList<Field> &fields() const { return m_fields; }
    QList<QByteArray> values(const QByteArray &name) const;
    // The stated length of the body; -1 when none is stated.
    qint64 contentLength() const { return m_contentLength; }
    // Why the head was refused.
    const QString &refusal() const { return m_refusal; }

private:
    enum class State { StatusLine, Fields, Trailers };

    bool refuse(const QString &why);
    Line refused(const QString &why);
    bool checkFraming();

    qint64 m_maxBytes = ReplyLimits::MaxHeadBytes;
    qint64 m_bytes = 0;
    State m_state = State::StatusLine;
    bool m_tooLarge = false;
    int m_status = 0;
    QByteArray m_statusLine;
    QByteArray m_reason;
    QList<Field> m_fields;
    qint64 m_contentLength = -1;
    QString m_refusal;
};
