#pragma once

// The system's time zone, read from its file once for the whole process.
// With TZ unset, the C library looks the zone file up again at every
// local-time conversion (a file-system call each), and libzip converts the
// time of every zip directory entry it reads: some 60,000 for a large
// lesson. Qt reads the value set here as the system's zone, as it reads an
// unset one. A zone changed while the program runs is seen at its next
// start.
// The value is the program's own: the programs it starts (a browser, the
// file manager) get the environment without it, as the user's session gave
// it, since some read that form of the zone wrongly (a browser then shows
// summer times an hour early). A TZ the user set passes to them unchanged.
// A child made by fork() (QDesktopServices, QProcess::startDetached) loses
// the value on its own; QProcess::start makes its child without fork's
// hooks, so a QProcess is given programEnvironment().
#include <QProcessEnvironment>

namespace LocalTimeZone {

// Names the system's zone file in TZ unless TZ is already set. Call it
// first in main, before the application object and before any thread.
void readOnce();

// The process's environment without the value readOnce() set, for the
// programs it starts.
QProcessEnvironment programEnvironment();

} // namespace LocalTimeZone
