#pragma once

#include <QString>

// Measuring and removing local folders without ever following a symbolic link:
// a link is neither measured nor walked into, and removing it leaves its target
// as it was.
namespace LocalFolders {

// Total bytes of the regular files below `dirPath`, recursively. Entries whose
// names begin with a dot are skipped with everything below them. A missing
// folder, or a link in place of the folder, measures 0.
qint64 size(const QString &dirPath);

// Removes `dirPath` with everything in it (a link in its place is removed as a
// link). Only inside `root`: a path that is `root` itself or lies outside it
// (after resolving the links of its parent folders), or an empty `root`, is
// refused with false. A path that does not exist, or is no folder, counts as
// cleared.
bool removeInside(const QString &dirPath, const QString &root);

} // namespace LocalFolders
