#include "ZipDirectory.h"

#include <QFile>
#include <QtEndian>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr quint32 EndOfDirectorySignature = 0x06054b50;
constexpr quint32 DirectoryEntrySignature = 0x02014b50;
constexpr int EndOfDirectorySize = 22;
constexpr int MaxCommentSize = 0xffff;
constexpr int DirectoryEntrySize = 46;
constexpr int LocalHeaderSize = 30;
constexpr qint64 MaxDirectoryBytes = qint64(64) << 20;
constexpr quint16 EncryptedFlag = 0x0001;
constexpr quint16 Utf8NamesFlag = 0x0800;

// Host systems whose file attributes tell folders from files, and the bits
// that do (as Qt's zip reader reads them).
constexpr int HostFat = 0, HostUnix = 3, HostHpfs = 6, HostNtfs = 11, HostVfat = 14;
constexpr quint32 UnixTypeMask = 0170000, UnixFolder = 0040000, UnixLink = 0120000;
constexpr quint32 WindowsFolder = 0x10;

quint16 u16(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Position of the end-of-central-directory record inside tail, or -1.
int findEndOfDirectory(const QByteArray &tail)
{
    for (int at = tail.size() - EndOfDirectorySize; at >= 0; --at) {
        if (u32(tail, at) == EndOfDirectorySignature)
            return at;
    }
    return -1;
}

ZipEntry::Kind entryKind(quint16 madeBy, quint32 attributes)
{
    switch (madeBy >> 8) {
    case HostUnix:
        switch ((attributes >> 16) & UnixTypeMask) {
        case UnixFolder:
            return ZipEntry::Folder;
        case UnixLink:
            return ZipEntry::Other;
        default:
            return ZipEntry::File;
        }
    case HostFat:
    case HostHpfs:
    case HostNtfs:
    case HostVfat:
        return attributes & WindowsFolder ? ZipEntry::Folder : ZipEntry::File;
    default:
        return ZipEntry::Other;
    }
}

ZipDirectory refused(ZipDirectory directory, const QString &reason)
{
    directory.error = reason;
    directory.entries.clear();
    return directory;
}

} // namespace

ZipDirectory ZipDirectory::read(const QString &archivePath, qint64 maxEntries)
{
    ZipDirectory result;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() < EndOfDirectorySize)
        return result;
    const qint64 tailSize = qMin<qint64>(file.size(), EndOfDirectorySize + MaxCommentSize);
    if (!file.seek(file.size() - tailSize))
        return result;
    const QByteArray tail = file.read(tailSize);
    const int end = findEndOfDirectory(tail);
    if (end < 0)
        return result;
    result.isZip = true;

    const int entryCount = u16(tail, end + 10);
    const qint64 directorySize = u32(tail, end + 12);
    const qint64 directoryOffset = u32(tail, end + 16);
    const qint64 endOffset = file.size() - tailSize + end;
    if (entryCount > maxEntries)
        return refused(result, QStringLiteral("%1 entries, more than the limit of %2").arg(entryCount).arg(maxEntries));
    if (directoryOffset + directorySize > endOffset || directorySize > MaxDirectoryBytes)
        return refused(result, QStringLiteral("the central directory does not fit the file"));
    if (!file.seek(directoryOffset))
        return refused(result, QStringLiteral("the central directory cannot be read"));
    const QByteArray directory = file.read(directorySize);
    if (directory.size() != directorySize)
        return refused(result, QStringLiteral("the central directory cannot be read"));
    result.dataEnd = directoryOffset;

    result.entries.reserve(entryCount);
    qint64 at = 0;
    for (int i = 0; i < entryCount; ++i) {
        if (at + DirectoryEntrySize > directory.size() || u32(directory, at) != DirectoryEntrySignature)
            return refused(result, QStringLiteral("the central directory is damaged"));
        const int nameLength = u16(directory, at + 28);
        const int extraLength = u16(directory, at + 30);
        const int commentLength = u16(directory, at + 32);
        if (at + DirectoryEntrySize + nameLength > directory.size())
            return refused(result, QStringLiteral("the central directory is damaged"));
        ZipEntry entry;
        const quint16 flags = u16(directory, at + 8);
        entry.utf8 = flags & Utf8NamesFlag;
        entry.encrypted = flags & EncryptedFlag;
        entry.method = u16(directory, at + 10);
        entry.compressedSize = u32(directory, at + 20);
        entry.uncompressedSize = u32(directory, at + 24);
        entry.localHeaderOffset = u32(directory, at + 42);
        entry.kind = entryKind(u16(directory, at + 4), u32(directory, at + 38));
        entry.stored = directory.mid(at + DirectoryEntrySize, nameLength);
        if (entry.localHeaderOffset + LocalHeaderSize + entry.compressedSize > directoryOffset)
            return refused(result, QStringLiteral("the data of entry %1 does not fit the file").arg(i));
        result.entries.append(entry);
        at += DirectoryEntrySize + nameLength + extraLength + commentLength;
    }
    return result;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
