/*
 * Hands out the installed clock or else one steady clock, started at the first request that needs
 * it, so only differences between readings mean anything.
 */
#include "scene/TouchClock.h"

#include <QElapsedTimer>

namespace {

class SteadyTouchClock : public TouchClock
{
public:
    SteadyTouchClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

TouchClock *installed = nullptr;

} // namespace

TouchClock *TouchClock::current()
{
    static SteadyTouchClock steady;
    return installed ? installed : &steady;
}

void TouchClock::install(TouchClock *clock)
{
    installed = clock;
}
