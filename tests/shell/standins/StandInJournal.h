#pragma once

#include <QString>
#include <QStringList>

// What the stand-in plug-ins of the shell tests were asked to do, in order.
// All stand-ins of one process write into one journal kept on the application
// object, so a test sees the order of calls across plug-ins. When the
// environment variable TAVLO_STANDIN_JOURNAL names a file, every entry is also
// appended to it (for runs of the real shell program in a child process).
namespace StandInJournal {

void record(const QString &entry);
QStringList entries();
void clear();

// Turned on by TAVLO_STANDIN_DISMISS_MODAL=1: every modal dialog that comes up
// is written to the journal as "modal <title>|<text>" and accepted.
void dismissModalsWhenAsked();

} // namespace StandInJournal
