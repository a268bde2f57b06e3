#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// True when the folder exists; otherwise creates that one level and tells
// whether that worked.
bool CreateFolder(const QString &path);

// Makes path an empty folder: whatever was there (a folder with its content,
// a file or a link) is removed first. False when that fails.
bool recreateEmptyFolder(const QString &path);

// Unpacks the courseware archive into unpackFolder, each entry streamed to its
// file. Entries whose names are absolute or climb out with ".." are never
// unpacked; links are ignored; two entries whose names land on the same path
// are both left out; an entry that cannot be read is left out. An
// archive that cannot be opened unpacks nothing and gives true. False when
// the archive is refused (its directory is damaged or over the limits of
// CoursewareLimits, or an entry unpacks to more than it declares); the caller
// then empties the unpack folder.
bool zipReader(const QString &archivePath, const QString &unpackFolder);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
