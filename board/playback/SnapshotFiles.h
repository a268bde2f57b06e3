#pragma once

#include <QPixmap>
#include <QString>

// The numbered PNG copies of the animation snapshots: "main<n>.png" in a
// folder the process makes for itself under the system's temporary location,
// readable and writable by the user alone. The number grows by one with
// every snapshot for the life of the process. Nothing reads the files, so
// they are written off the GUI thread; an existing file or link of a name is
// replaced, never followed.
namespace SnapshotFiles {

// Queues the copy under the next number and returns that number.
int save(QPixmap const &snapshot);
// The folder (made on first use); empty when it could not be made.
QString folder();
// The number the next snapshot gets.
int nextNumber();
// Blocks until every queued copy is written.
void waitForWrites();

} // namespace SnapshotFiles
