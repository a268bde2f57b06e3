#pragma once

#include "ArchiveDirectory.h"

#include <QString>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The path below the unpack folder that each entry unpacks to, from the
// entries' names as read (names[i] for entries[i]); empty for an entry that is
// not unpacked, with the reason in the log: a link, a name leaving the unpack
// folder, and entries that land on one path, of which none may replace
// another: two files on one path, and a file where a folder is, whether the
// folder has an entry of its own or is there only because entries lie in it.
// Such a file is left out together with the folder and all that lies in it,
// whatever the order of the entries. Folders on one path are unpacked once.
QVector<QString> unpackPaths(const QVector<ArchiveEntry> &entries, const QVector<QString> &names);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
