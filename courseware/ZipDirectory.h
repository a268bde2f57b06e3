#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// One entry of a zip archive's central directory, with its name exactly as
// stored: zip readers hand out names with leading "/", "." and "../" silently
// stripped, which hides the entries that try to climb out of the unpack
// folder. Sizes and offsets are the 64-bit ones where a ZIP64 field carries
// them.
struct ZipEntry
{
    // A name ending in "/" is a folder, whichever system wrote it; only the
    // file type of Unix hosts adds folders and links.
    enum Kind { File, Folder, Link };

    QByteArray stored;
    bool utf8 = false; // the entry is flagged as having a UTF-8 name
    Kind kind = File;
    quint16 method = 0; // 0 stored, 8 deflated
    bool encrypted = false;
    qint64 compressedSize = 0;
    qint64 uncompressedSize = 0;
    qint64 localHeaderOffset = 0;

    // The name as text: UTF-8 when flagged or when it is valid UTF-8, else
    // GB18030 (the code page of Chinese Windows tools, which set no flag).
    QString decoded() const;
};

// The central directory of an archive, read without inflating anything.
struct ZipDirectory
{
    bool isZip = false;        // an end-of-directory record was found
    QString error;             // why the directory cannot be trusted; empty when it can
    qint64 dataEnd = 0;        // where the entries' data must end: the directory's offset
    QVector<ZipEntry> entries; // in directory order

    // Reads the directory of archivePath, through the ZIP64 end record when
    // the archive has one. An archive that declares more than maxEntries
    // entries is refused before its entries are read.
    static ZipDirectory read(const QString &archivePath, qint64 maxEntries);
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
