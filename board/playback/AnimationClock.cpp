/*
 * Backs the animation time base with QTimer and the system's wall clock, unless another clock has
 * been installed.
 */
#include "playback/AnimationClock.h"

#include <QDateTime>
#include <QTimer>

namespace {

class SystemAnimationTimer : public AnimationTimer
{
public:
    // Passes the QTimer's signal on as the base class's own, so listeners need to know only
    // AnimationTimer.
    SystemAnimationTimer() { connect(&m_timer, &QTimer::timeout, this, &AnimationTimer::timeout); }

    void setInterval(int ms) override { m_timer.setInterval(ms); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

class SystemAnimationClock : public AnimationClock
{
public:
    // Wall time, so it can jump when the system time is changed.
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    AnimationTimer *createTimer() override { return new SystemAnimationTimer; }
};

AnimationClock *g_installedClock = nullptr;

} // namespace

AnimationClock *AnimationClock::current()
{
    static SystemAnimationClock systemClock;
    return g_installedClock ? g_installedClock : &systemClock;
}

void AnimationClock::install(AnimationClock *clock)
{
    g_installedClock = clock;
}
