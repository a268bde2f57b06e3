#pragma once

class QNetworkReply;

// Blocks the calling thread in a local event loop until a network reply has
// finished. A reply that runs past `totalMs`, or that moves no data for
// `idleMs`, is aborted (0 switches a limit off), so a stalled server never
// holds a pool thread for ever.
class ReplyWaiter
{
public:
    enum class Outcome { Finished, TimedOut };

    ReplyWaiter(int totalMs, int idleMs) : m_totalMs(totalMs), m_idleMs(idleMs) {}

    Outcome wait(QNetworkReply *reply) const;

private:
    int m_totalMs;
    int m_idleMs;
};
