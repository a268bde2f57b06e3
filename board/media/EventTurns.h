#pragma once

#include <QObject>

#include <functional>
#include <vector>

// Work spread over turns of the GUI thread's event loop. Each piece runs on a
// timer of its own, so timers already due (input handling, animations, the
// steps of other players) run before it; a zero-time single shot would be
// posted as an event and run ahead of them.
namespace EventTurns {

// Runs work on a later turn, unless context has gone by then.
void later(QObject *context, std::function<void()> work);

// Runs the steps in order, one per later turn, while context lives.
void inSteps(QObject *context, std::vector<std::function<void()>> steps);

} // namespace EventTurns
