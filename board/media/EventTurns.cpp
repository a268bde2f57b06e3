/*
 * Spreads work over event-loop turns with one-shot timers that belong to the context object. In a
 * chain of steps, the next one is scheduled only after the current one has returned.
 */
#include "media/EventTurns.h"

#include <QTimer>

#include <memory>

namespace {

void runFrom(QObject *context, std::shared_ptr<std::vector<std::function<void()>>> steps, size_t next)
{
    if (next >= steps->size())
        return;
    EventTurns::later(context, [context, steps, next] {
        (*steps)[next]();
        runFrom(context, steps, next + 1);
    });
}

} // namespace

namespace EventTurns {

void later(QObject *context, std::function<void()> work)
{
    // Context is both the timer's parent and the receiver of the connection, so destroying it
    // drops the pending work along with the timer.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, work = std::move(work)] {
        timer->deleteLater();
        work();
    });
    timer->start(0);
}

void inSteps(QObject *context, std::vector<std::function<void()>> steps)
{
    runFrom(context, std::make_shared<std::vector<std::function<void()>>>(std::move(steps)), 0);
}

} // namespace EventTurns
