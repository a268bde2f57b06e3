#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What the end records of a zip archive hold for libzip, looked at before
// libzip reads the directory. libzip keeps every entry of a directory in
// memory (some 300 bytes and 8 µs each) before it tells how many there are,
// so an archive whose directory may hold more entries than the limit is
// refused before that. libzip tries every end-record signature in the last
// 64 KiB of the file, the real record's and any in the data of the last
// entries or in the archive's comment alike, and reads the directory of each
// that passes its checks; a signature it passes by costs nothing.
struct ArchiveEndRecords
{
    bool found = false; // an end-of-directory signature lies at the file's end
    // The most entries that libzip may take in from any record it reads: a
    // ZIP64 record's count (libzip makes room for that many first), and the
    // entries that the directory of a classic record holds where libzip
    // reads it, counted up to most + 1 (libzip reads on past the record's
    // count and size while entries follow).
    quint64 mostEntries = 0;

    static ArchiveEndRecords read(const QString &archivePath, quint64 most);
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
