#pragma once

#include <QtGlobal>

// The clock the board view times a touch by (the three-finger gesture counts
// milliseconds since the touch began). Tests install a clock they step.
class TouchClock
{
public:
    virtual ~TouchClock() = default;

    // Milliseconds on a monotonic scale.
    virtual qint64 nowMs() const = 0;

    // The installed clock, or the steady system clock when none is installed.
    static TouchClock *current();
    // Makes clock the current one; null goes back to the system clock. The
    // caller keeps ownership and uninstalls the clock before deleting it.
    static void install(TouchClock *clock);
};
