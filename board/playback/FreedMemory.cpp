#include "playback/FreedMemory.h"

#include "playback/DocumentSettings.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace FreedMemory {

void giveBackSoon()
{
    static bool due = false;
    if (due || !QCoreApplication::instance())
        return;
    due = true;
    QTimer::singleShot(DocumentSettings::GiveBackAfterMs, QCoreApplication::instance(), [] {
        due = false;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
}

} // namespace FreedMemory
