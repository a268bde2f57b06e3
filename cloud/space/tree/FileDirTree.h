#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Builds the folder tree of the move picker from the flat folder list of the
// server. A node is {"id", "resourceName", "children", "level"}; the root is
// synthetic: id "0", the given name, level 0.
//
// Folders hang under the folder their "parentId" names, in list order. Each id
// is placed once (the first entry met depth-first wins), a listed id "0" is
// skipped, and folders whose parent is not reachable from the root (orphans,
// closed parent chains) are left out, so any list gives a finite tree. The list
// is grouped by parent once, so the cost grows with the list's length.
namespace FileDirTree {

QVariantMap build(const QVariantList &folders, const QString &rootName);

} // namespace FileDirTree
