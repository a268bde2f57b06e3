#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <zip.h>

#include <memory>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// One entry of a zip archive's central directory as libzip reads it, with its
// name exactly as stored: leading "/", "." and "../" are kept, so that entries
// that try to climb out of the unpack folder can be seen.
struct ArchiveEntry
{
    // A folder is an entry whose name ends in "/" or whose attributes say so
    // for the system that wrote it; links come from Unix hosts only.
    enum Kind { File, Folder, Link };
    static constexpr quint16 Stored = 0;
    static constexpr quint16 Deflated = 8;

    // The stored name; where the entry carries Info-ZIP's Unicode path field
    // for that name, the field's UTF-8 name.
    QByteArray stored;
    // The name is known to be UTF-8: flagged so, taken from the Unicode path
    // field, or plain ASCII.
    bool utf8 = false;
    Kind kind = File;
    quint16 method = 0; // 0 stored, 8 deflated
    bool encrypted = false;
    qint64 compressedSize = 0;
    qint64 uncompressedSize = 0;

    // The unpacker inflates it: stored or deflated, and not encrypted.
    bool isInflatable() const { return !encrypted && (method == Stored || method == Deflated); }
};

struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

// The directory of an archive, read once when the archive is opened and
// before anything is inflated.
struct ArchiveDirectory
{
    ArchiveHandle archive;         // open while the directory can be trusted
    bool isZip = false;            // the file is a zip archive, trusted or not
    QString error;                 // why the directory cannot be trusted; empty when it can
    QString passedLimit;           // the key in courseware.ini of the limit it passed, if that is why
    QVector<ArchiveEntry> entries; // in directory order
    qint64 archiveBytes = 0;       // the file's size when its directory was read

    // Opens the archive at archivePath. One that declares more than
    // maxEntries entries, whose end records would make libzip read the worth
    // of more than maxEntriesRead directory entries (ArchiveEndRecords.h), or
    // whose entries' data cannot fit the file, is refused.
    static ArchiveDirectory open(const QString &archivePath, qint64 maxEntries, qint64 maxEntriesRead);
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
