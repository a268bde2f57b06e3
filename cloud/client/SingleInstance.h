#pragma once

#include <QMutex>
#include <QPointer>

// The one object of type T in this plug-in: made by `make` on the first call,
// returned unchanged afterwards. Safe against two first calls at once. Each
// plug-in links its own copy, so each has its own object. The objects are
// children of the plug-in's root: when a root is destroyed and the loader makes
// a new one, the next call makes a new object instead of handing out the
// destroyed one.
template <typename T, typename Make> T *singleInstance(Make make)
{
    static QMutex creation;
    static QPointer<T> object;
    QMutexLocker lock(&creation);
    if (!object)
        object = make();
    return object;
}
