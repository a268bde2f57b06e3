#pragma once

#include <QMutex>

// The one object of type T in this plug-in: made by `make` on the first call,
// returned unchanged afterwards. Safe against two first calls at once. Each
// plug-in links its own copy, so each has its own object.
template <typename T, typename Make> T *singleInstance(Make make)
{
    static QMutex creation;
    static T *object = nullptr;
    QMutexLocker lock(&creation);
    if (!object)
        object = make();
    return object;
}
