/*
 * Lists entry names by finding the end record in the file's tail and walking the central directory
 * it points to, using the 16-bit and 32-bit fields of that record. The result is all or nothing:
 * one damaged record gives an empty list, never a shortened one. An archive without entries gives
 * an empty list as well, so callers cannot tell it from a failure.
 */
#include "ZipEntryNames.h"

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
constexpr quint16 Utf8NamesFlag = 0x0800;

// Neither reader checks bounds; callers compare the offset with the data's size first.
quint16 u16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32(const QByteArray &data, int offset)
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

} // namespace

QVector<ZipEntryName> zipEntryNames(const QString &archivePath)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() < EndOfDirectorySize)
        return {};
    const qint64 tailSize = qMin<qint64>(file.size(), EndOfDirectorySize + MaxCommentSize);
    if (!file.seek(file.size() - tailSize))
        return {};
    const QByteArray tail = file.read(tailSize);
    const int end = findEndOfDirectory(tail);
    if (end < 0)
        return {};

    // A 16-bit count, so at most 65535 names are reserved below.
    const int entryCount = u16(tail, end + 10);
    const quint32 directorySize = u32(tail, end + 12);
    const quint32 directoryOffset = u32(tail, end + 16);
    // Added as 64-bit numbers, since two 32-bit values could wrap around and seem to fit.
    if (qint64(directoryOffset) + directorySize > file.size() || !file.seek(directoryOffset))
        return {};
    const QByteArray directory = file.read(directorySize);

    QVector<ZipEntryName> names;
    names.reserve(entryCount);
    int at = 0;
    for (int i = 0; i < entryCount; ++i) {
        // Measured against the bytes really read, so a short read ends here too.
        if (at + DirectoryEntrySize > directory.size() || u32(directory, at) != DirectoryEntrySignature)
            return {};
        const int nameLength = u16(directory, at + 28);
        const int extraLength = u16(directory, at + 30);
        const int commentLength = u16(directory, at + 32);
        if (at + DirectoryEntrySize + nameLength > directory.size())
            return {};
        ZipEntryName name;
        name.stored = directory.mid(at + DirectoryEntrySize, nameLength);
        // This bit decides whether decoded() takes the name as UTF-8 or in the local 8-bit
        // encoding.
        name.utf8 = u16(directory, at + 8) & Utf8NamesFlag;
        names.append(name);
        at += DirectoryEntrySize + nameLength + extraLength + commentLength;
    }
    return names;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
