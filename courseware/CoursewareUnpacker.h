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

// Unpacks the courseware archive into unpackFolder. Entries whose names are
// absolute or climb out with ".." are never unpacked; links are ignored. An
// archive that cannot be opened unpacks nothing. Returns true.
bool zipReader(const QString &archivePath, const QString &unpackFolder);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
