#pragma once

#include "playback/AnimationClock.h"

#include <QList>
#include <memory>

class SteppedAnimationTimer;
class SteppedAnimationDriver;
class QAbstractAnimation;

// An animation clock that moves only when told to. While it exists it is the
// current AnimationClock and it drives Qt's animation framework of this
// thread, so effect timers and property animations follow one simulated time.
class SteppedAnimationClock : public AnimationClock
{
public:
    explicit SteppedAnimationClock(qint64 startMs = 1600000000000);
    ~SteppedAnimationClock() override;

    qint64 nowMs() const override { return m_now; }
    AnimationTimer *createTimer() override;

    // Moves time forward by ms, firing every due timer at its own moment, in
    // time order, and delivering the posted events each one causes.
    void advance(qint64 ms);
    // Milliseconds since construction.
    qint64 elapsed() const { return m_now - m_start; }
    // With 0 (the default) property animations follow every moment the clock
    // stops at; otherwise they move only on frames this far apart, as on a
    // display.
    void setFrameInterval(int ms) { m_frameInterval = ms; }

private:
    friend class SteppedAnimationTimer;
    void moveTo(qint64 time);
    SteppedAnimationTimer *nextDue(qint64 limit) const;

    qint64 m_start;
    qint64 m_now;
    quint64 m_startCounter = 0;
    int m_frameInterval = 0;
    qint64 m_nextFrame = 0;
    QList<SteppedAnimationTimer *> m_timers;
    std::unique_ptr<SteppedAnimationDriver> m_driver;
    QAbstractAnimation *m_keepAlive = nullptr;
};
