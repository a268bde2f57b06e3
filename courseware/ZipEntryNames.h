#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The entry names of a zip archive exactly as stored, in central-directory
// order (the order QZipReader lists them in). QZipReader itself only hands
// out names with leading "/", "." and "../" silently stripped, which hides the
// entries that try to climb out of the unpack folder.
struct ZipEntryName
{
    QByteArray stored;
    bool utf8 = false;

    QString decoded() const { return utf8 ? QString::fromUtf8(stored) : QString::fromLocal8Bit(stored); }
};

// Empty when the archive cannot be read or has no central directory.
QVector<ZipEntryName> zipEntryNames(const QString &archivePath);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
