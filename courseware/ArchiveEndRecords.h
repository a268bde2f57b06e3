#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What the end records of a zip archive declare, looked at before libzip reads
// the directory. libzip keeps every entry of a directory in memory (some 300
// bytes and 8 µs each) before it tells how many there are, so an archive that
// declares more entries than the limit is refused before that.
struct ArchiveEndRecords
{
    bool found = false;          // an end-of-directory record lies at the file's end
    quint64 declaredEntries = 0; // the most entries that any of them declares, ZIP64 ones too

    static ArchiveEndRecords read(const QString &archivePath);
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
