#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What libzip 1.7.3 spends on the end records of a zip archive and their
// directories when it opens it, counted before libzip is asked to.
//
// libzip tries every end-record signature that begins in the file's last
// 65,558 bytes (the real record's, and any in the data of the last entries or
// in the archive's comment alike), in file order. For each record that names
// one disk and two equal counts, and whose directory lies before it, it first
// makes room for the declared count; a record whose comment runs past the
// file's end stops there; otherwise it reads the directory entry by entry
// until the first entry it cannot read. It keeps every entry in memory, with
// each extra field parsed into a structure of its own. Once a second record
// yields a whole directory, it checks each directory it keeps or compares
// against the local headers its entries point to, reading and parsing each
// header in turn (and merging its extra fields into the entry).
//
// The spending is counted in entries read. An entry costs one, and one more
// for every 64 bytes of its extra fields and every 1,024 bytes of its name
// and comment; a local header read in the check costs the same, and one more
// for every 1,024 comparisons of two extra fields when its fields are merged
// into the entry's (each of its fields with every field the entry has: the
// square of their number); an entry that a count makes room for without
// reading costs 1/128, and so do the 65,536 that each read past a count makes
// room for. Putting the names of the directory libzip keeps into its table
// of names (ArchiveNameChains.h) costs one for every 1,024 steps through
// its buckets and every 16 KiB of names compared. Each is the measured
// cost of its part of the work on libzip 1.7.3 (CoursewareLimits.h), rounded
// up, so that what is counted bounds time and memory alike.
struct ArchiveEndRecords
{
    bool found = false; // an end-record signature lies where libzip looks for one
    // Why the file could not be read (it could not be opened, or a read came
    // short of its size); empty when it could.
    QString unreadable;
    // The most entries that libzip may take in from any one record: a ZIP64
    // record's count, or the entries of a classic record's directory where
    // libzip reads it, counted up to most + 1 (libzip reads on past the
    // record's count and size while entries follow).
    quint64 mostEntries = 0;
    // What libzip spends on all records together, in entries read; counting
    // stops once it passes the spendable amount or most is passed.
    quint64 entriesSpent = 0;

    static ArchiveEndRecords read(const QString &archivePath, quint64 most, quint64 spendable);
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
