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
// folder.
struct ZipEntry
{
    enum Kind { File, Folder, Other };

    QByteArray stored;
    bool utf8 = false;
    Kind kind = Other;
    quint16 method = 0; // 0 stored, 8 deflated
    bool encrypted = false;
    qint64 compressedSize = 0;
    qint64 uncompressedSize = 0;
    qint64 localHeaderOffset = 0;

    QString decoded() const { return utf8 ? QString::fromUtf8(stored) : QString::fromLocal8Bit(stored); }
};

// The central directory of an archive, read without inflating anything.
struct ZipDirectory
{
    bool isZip = false;        // an end-of-directory record was found
    QString error;             // why the directory cannot be trusted; empty when it can
    qint64 dataEnd = 0;        // where the entries' data must end: the directory's offset
    QVector<ZipEntry> entries; // in directory order

    // Reads the directory of archivePath. An archive that declares more than
    // maxEntries entries is refused before its entries are read.
    static ZipDirectory read(const QString &archivePath, qint64 maxEntries);
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
