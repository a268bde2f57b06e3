#include "SteppedAnimationClock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>

// Qt's animation framework reads its time from the installed driver.
class SteppedAnimationDriver : public QAnimationDriver
{
public:
    explicit SteppedAnimationDriver(const qint64 &now)
        : m_now(now)
    {
    }

    qint64 elapsed() const override { return isRunning() ? m_now - m_startedAt : 0; }

protected:
    void start() override
    {
        m_startedAt = m_now;
        QAnimationDriver::start();
    }

private:
    const qint64 &m_now;
    qint64 m_startedAt = 0;
};

// An endless animation: keeps the driver running, so that the animation
// framework never falls back to the wall clock between two effects.
class KeepAliveAnimation : public QAbstractAnimation
{
public:
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override {}
};

class SteppedAnimationTimer : public AnimationTimer
{
public:
    explicit SteppedAnimationTimer(SteppedAnimationClock *clock)
        : m_clock(clock)
    {
        m_clock->m_timers.append(this);
    }
    ~SteppedAnimationTimer() override
    {
        if (m_clock)
            m_clock->m_timers.removeOne(this);
    }

    void setInterval(int ms) override { m_interval = ms; }
    void start() override
    {
        if (!m_clock)
            return;
        m_active = true;
        m_due = m_clock->m_now + qMax(m_interval, 0);
        m_order = m_clock->m_startCounter++;
    }
    void stop() override { m_active = false; }

    void fire()
    {
        // A timer of 0 ms fires once per pass of the event loop: one pass
        // per simulated millisecond here.
        m_due = m_clock->m_now + qMax(m_interval, 1);
        emit timeout();
    }

    SteppedAnimationClock *m_clock;
    int m_interval = 0;
    bool m_active = false;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

SteppedAnimationClock::SteppedAnimationClock(qint64 startMs)
    : m_start(startMs)
    , m_now(startMs)
    , m_driver(new SteppedAnimationDriver(m_now))
{
    // Qt's animation framework takes one driver per thread.
    if (dynamic_cast<SteppedAnimationClock *>(AnimationClock::current()))
        qFatal("SteppedAnimationClock: only one at a time");
    AnimationClock::install(this);
    m_driver->install();
    m_keepAlive = new KeepAliveAnimation;
    m_keepAlive->start();
    // The framework registers running animations and starts its driver in
    // posted calls; once it runs, one tick brings the framework's last tick up
    // to now, so that wall time spent before never reaches an animation.
    for (int round = 0; round < 3 && !m_driver->isRunning(); ++round)
        QCoreApplication::sendPostedEvents();
    if (!m_driver->isRunning())
        qFatal("SteppedAnimationClock: the animation driver did not start");
    m_driver->advance();
}

SteppedAnimationClock::~SteppedAnimationClock()
{
    delete m_keepAlive;
    m_driver->uninstall();
    AnimationClock::install(nullptr);
    for (SteppedAnimationTimer *timer : qAsConst(m_timers)) {
        timer->m_active = false;
        timer->m_clock = nullptr;
    }
}

AnimationTimer *SteppedAnimationClock::createTimer()
{
    return new SteppedAnimationTimer(this);
}

void SteppedAnimationClock::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(ms, 0);
    QCoreApplication::sendPostedEvents();
    while (SteppedAnimationTimer *timer = nextDue(target)) {
        moveTo(timer->m_due);
        timer->fire();
        QCoreApplication::sendPostedEvents();
    }
    moveTo(target);
}

void SteppedAnimationClock::moveTo(qint64 time)
{
    if (time > m_now)
        m_now = time;
    if (m_frameInterval > 0) {
        if (m_now < m_nextFrame)
            return;
        m_nextFrame = m_now - (m_now - m_start) % m_frameInterval + m_frameInterval;
    }
    m_driver->advance();
    QCoreApplication::sendPostedEvents();
}

SteppedAnimationTimer *SteppedAnimationClock::nextDue(qint64 limit) const
{
    SteppedAnimationTimer *best = nullptr;
    for (SteppedAnimationTimer *timer : m_timers) {
        if (!timer->m_active || timer->m_due > limit)
            continue;
        if (!best || timer->m_due < best->m_due || (timer->m_due == best->m_due && timer->m_order < best->m_order))
            best = timer;
    }
    return best;
}
