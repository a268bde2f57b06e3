/*
 * Feeds a position straight through when a frame's time has passed and nothing waits; otherwise it
 * queues the position and starts a timer for the rest of the frame, 11 ms if 5 have gone.
 */
#include "input/PenPointQueue.h"

#include "input/InputConstants.h"

#include <algorithm>

PenPointQueue::PenPointQueue(Feed feed)
    : m_feed(std::move(feed))
{
    m_frameEnd.setSingleShot(true);
    connect(&m_frameEnd, &QTimer::timeout, this, &PenPointQueue::flush);
}

void PenPointQueue::add(BaseGraphicsItem *stroke, QPointF const &pos)
{
    const bool frameOver = !m_sinceHandOver.isValid() || m_sinceHandOver.elapsed() >= InputConstants::PenFrameMs;
    // If the timer is late, positions may still wait although the frame is over; a new one then
    // queues behind them to keep the order.
    if (frameOver && m_waiting.isEmpty()) {
        m_feed(stroke, pos);
        m_sinceHandOver.restart();
        return;
    }
    m_waiting.append({stroke, pos});
    if (!m_frameEnd.isActive())
        m_frameEnd.start(int(std::max<qint64>(0, InputConstants::PenFrameMs - m_sinceHandOver.elapsed())));
}

void PenPointQueue::flush()
{
    m_frameEnd.stop();
    if (m_waiting.isEmpty())
        return;
    // Looping over a copy lets a feed call add positions without disturbing the loop.
    const QList<QPair<BaseGraphicsItem *, QPointF>> waiting = m_waiting;
    m_waiting.clear();
    for (auto const &point : waiting)
        m_feed(point.first, point.second);
    m_sinceHandOver.restart();
}
