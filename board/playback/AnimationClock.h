#pragma once

#include <QObject>
#include <QtGlobal>

// A repeating tick source made by an AnimationClock. It fires timeout() every
// interval until stopped, like a QTimer that is not single-shot.
class AnimationTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setInterval(int ms) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void timeout();
};

// The time base of courseware animations: the wall clock and the timers that
// tick the effects. Everything that plays an animation asks current() for
// both, so one installed clock drives a whole page's animations (tests and
// benchmarks step time by hand instead of waiting).
class AnimationClock
{
public:
    virtual ~AnimationClock() = default;

    // Milliseconds since the epoch.
    virtual qint64 nowMs() const = 0;
    // A new stopped timer with an interval of 0; the caller owns it.
    virtual AnimationTimer *createTimer() = 0;

    // The installed clock, or the system clock when none is installed.
    static AnimationClock *current();
    // Makes clock the current one; null goes back to the system clock. The
    // caller keeps ownership and uninstalls the clock before deleting it.
    static void install(AnimationClock *clock);
};
