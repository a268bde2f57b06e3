#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QTimer>

#include <functional>

class BaseGraphicsItem;

// Hands pen positions to their strokes at most once per frame. A mouse or a
// touch screen reports a position every few milliseconds, faster than a
// screen shows frames; each hand-over makes the board scene look through all
// its items and repaint the window. A position that comes within a frame of
// the last hand-over waits for the frame's end and goes together with the
// others that came meanwhile, each to its stroke in the order they came, so
// the strokes come out as if every position had gone at once.
class PenPointQueue : public QObject
{
    Q_OBJECT
public:
    using Feed = std::function<void(BaseGraphicsItem *stroke, QPointF const &pos)>;

    explicit PenPointQueue(Feed feed);

    void add(BaseGraphicsItem *stroke, QPointF const &pos);
    // Hands every waiting position over now.
    void flush();

private:
    Feed m_feed;
    QList<QPair<BaseGraphicsItem *, QPointF>> m_waiting;
    QElapsedTimer m_sinceHandOver;
    QTimer m_frameEnd;
};
