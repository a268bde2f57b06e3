#pragma once

#include <QCoreApplication>
#include <QPointer>

// How a pool task hands a change to the GUI thread: `call` runs there, in the
// order the calls were made, with the object `guard` points at, and not at all
// once that object is gone. Make the guard on the GUI thread; the task only
// carries it.
template <typename T, typename Call> void callOnGui(const QPointer<T> &guard, Call call)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, call] {
            if (guard)
                call(guard.data());
        },
        Qt::QueuedConnection);
}
