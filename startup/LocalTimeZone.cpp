#include "LocalTimeZone.h"

#include <QtGlobal>

#include <cstdlib>

#include <pthread.h>
#include <unistd.h>

namespace LocalTimeZone {

namespace {

constexpr const char *kVariable = "TZ";
constexpr const char *kMarker = "TAVLO_OWN_TZ";
// The program's own entries of the environment, kept as they stand: the
// address tells the value from one set later or by the user, and the mark
// tells the program's plug-ins (each with a copy of this code) that TZ is
// the program's own.
char ownEntry[] = "TZ=:/etc/localtime";
char ownMark[] = "TAVLO_OWN_TZ=1";

// In a child of the process, between its fork and the program it runs:
// the entries go from the environment that program gets. Pointers moved in
// the child's own copy of the list, nothing allocated or locked.
void dropOwnEntry()
{
    char **kept = environ;
    for (char **entry = environ; *entry; ++entry) {
        if (*entry != ownEntry && *entry != ownMark)
            *kept++ = *entry;
    }
    *kept = nullptr;
}

} // namespace

void readOnce()
{
    if (qEnvironmentVariableIsSet(kVariable))
        return;
    // Without the watch the zone is looked up as before, rather than
    // passed on.
    static const bool forksWatched = pthread_atfork(nullptr, nullptr, &dropOwnEntry) == 0;
    if (forksWatched) {
        putenv(ownEntry);
        putenv(ownMark);
    }
}

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QString::fromLatin1(kMarker))) {
        environment.remove(QString::fromLatin1(kMarker));
        // Unless TZ was set again since.
        if (environment.value(QString::fromLatin1(kVariable)) == QLatin1String(ownEntry + 3))
            environment.remove(QString::fromLatin1(kVariable));
    }
    return environment;
}

} // namespace LocalTimeZone
