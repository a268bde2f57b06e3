#pragma once

// The system's time zone, read from its file once for the whole process.
// With TZ unset, the C library looks the zone file up again at every
// local-time conversion (a file-system call each), and libzip converts the
// time of every zip directory entry it reads: some 60,000 for a large
// lesson. Qt reads the value set here as the system's zone, as it reads an
// unset one. A zone changed while the program runs is seen at its next
// start, and the programs it starts inherit the value.
namespace LocalTimeZone {

// Names the system's zone file in TZ unless TZ is already set. Call it
// first in main, before the application object and before any thread.
void readOnce();

} // namespace LocalTimeZone
