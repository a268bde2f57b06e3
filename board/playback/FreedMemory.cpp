#include "playback/FreedMemory.h"

#include "playback/DocumentSettings.h"

#include <QCoreApplication>
#include <QThreadPool>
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
        // Off the GUI thread: going through heaps of some hundreds of MB
        // takes up to a tenth of a second.
        QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
    });
}

} // namespace FreedMemory
