/*
 * Finds the end record in the last bytes of the file, takes the place of the central directory
 * from it or from the ZIP64 end record, loads the directory whole and turns its records into
 * entries. Counts, sizes and offsets come from the archive, so they are compared with the file's
 * bounds before they are used to seek or read. Until an end record is found, a failure returns
 * isZip false without an error; after that, each failure goes through refused(), which sets the
 * error and leaves no entries.
 */
#include "ZipDirectory.h"

#include <QFile>
#include <QTextCodec>
#include <QtEndian>

#include <limits>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// Signatures are compared as little-endian numbers: 0x06054b50 stands in the file as the bytes 50
// 4B 05 06, which begin with "PK".
constexpr quint32 EndOfDirectorySignature = 0x06054b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr quint32 DirectoryEntrySignature = 0x02014b50;
// The record sizes here cover the fixed parts only; names, extra fields and comments come on top.
constexpr int EndOfDirectorySize = 22;
constexpr int Zip64LocatorSize = 20;
constexpr int Zip64EndSize = 56;
// The comment's length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
// bytes before the end of the file.
constexpr int MaxCommentSize = 0xffff;
constexpr int DirectoryEntrySize = 46;
constexpr int LocalHeaderSize = 30;
// The directory is held in memory as a whole, so this 64 MiB cap also bounds that allocation.
constexpr qint64 MaxDirectoryBytes = qint64(64) << 20;
constexpr quint16 EncryptedFlag = 0x0001;
constexpr quint16 Utf8NamesFlag = 0x0800;
// A 32-bit field holding this value has its real value in the entry's ZIP64
// extra field.
constexpr quint32 InZip64Field = 0xffffffff;
constexpr quint16 Zip64ExtraId = 0x0001;

// Unix hosts (Unix itself and OS X) keep the file type in the upper half of
// the external attributes.
constexpr int HostUnix = 3, HostDarwin = 19;
constexpr quint32 UnixTypeMask = 0170000, UnixFolder = 0040000, UnixLink = 0120000;

// The three readers check no bounds: the caller must know that the bytes from offset on are there.
quint16 u16(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint64 u64(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint64>(data.constData() + offset);
}

// Position of the end-of-central-directory record inside tail, or -1.
int findEndOfDirectory(const QByteArray &tail)
{
    // Starts where a whole record still fits and goes backwards, so the match nearest the end
    // wins; a tail shorter than a record skips the loop.
    for (int at = tail.size() - EndOfDirectorySize; at >= 0; --at) {
        if (u32(tail, at) == EndOfDirectorySignature)
            return at;
    }
    return -1;
}

ZipEntry::Kind entryKind(quint16 madeBy, quint32 attributes, const QByteArray &name)
{
    // The upper byte names the host. With madeBy 0x0314 the host is 3, and attributes 0xA1FF0000
    // shift down to 0120777 octal, whose type bits 0120000 mean a link.
    const int host = madeBy >> 8;
    if (host == HostUnix || host == HostDarwin) {
        switch ((attributes >> 16) & UnixTypeMask) {
        case UnixLink:
            return ZipEntry::Link;
        case UnixFolder:
            return ZipEntry::Folder;
        default:
            break;
        }
    }
    // Reached for other hosts and for Unix types that are neither folder nor link.
    return name.endsWith('/') ? ZipEntry::Folder : ZipEntry::File;
}

// Where the central directory lies, as the end records tell.
struct DirectoryPlace
{
    quint64 entryCount = 0;
    quint64 size = 0;
    quint64 offset = 0;
    qint64 limit = 0; // the directory must end here: at the first end record
    QString error;
};

// The place from the ZIP64 end record, when a locator stands right before the
// end record at endOffset; otherwise place stays as the end record has it.
void readZip64Place(QFile &file, qint64 endOffset, DirectoryPlace &place)
{
    const qint64 locatorOffset = endOffset - Zip64LocatorSize;
    // A negative offset means there is no room for a locator, which is no error: the values of the
    // end record stand.
    if (locatorOffset < 0 || !file.seek(locatorOffset))
        return;
    const QByteArray locator = file.read(Zip64LocatorSize);
    if (locator.size() != Zip64LocatorSize || u32(locator, 0) != Zip64LocatorSignature)
        return;
    const quint64 recordOffset = u64(locator, 8);
    // The record must fit in front of the locator: with the locator at 1000 it may start at 944 at
    // most. The first test keeps the subtraction from going below zero, which would turn into a
    // huge unsigned number.
    if (locatorOffset < Zip64EndSize || recordOffset > quint64(locatorOffset - Zip64EndSize)) {
        place.error = QStringLiteral("the ZIP64 end record does not fit the file");
        return;
    }
    QByteArray record;
    if (file.seek(qint64(recordOffset)))
        record = file.read(Zip64EndSize);
    // Also catches a failed seek, which leaves the record empty. Once a locator was found, there
    // is no falling back to the 32-bit values.
    if (record.size() != Zip64EndSize || u32(record, 0) != Zip64EndSignature) {
        place.error = QStringLiteral("the ZIP64 end record is damaged");
        return;
    }
    place.entryCount = u64(record, 32);
    place.size = u64(record, 40);
    place.offset = u64(record, 48);
    // The ZIP64 record comes before the end record, so the directory has to end earlier too.
    place.limit = qint64(recordOffset);
}

// Replaces the sizes and the offset that the record marks as too large for
// their 32-bit fields by the values of the ZIP64 extra field, in the order
// the format gives them. False when a marked value is missing there.
bool readZip64Fields(const QByteArray &extra, quint64 &uncompressed, quint64 &compressed, quint64 &offset)
{
    // Only marked values are present in the field, without gaps: if just the offset is marked, the
    // first 8 bytes are the offset.
    quint64 *const fields[] = {&uncompressed, &compressed, &offset};
    int at = 0;
    // The extra data is a chain of blocks, each with a 2-byte id, a 2-byte size and its content.
    // Fewer than four bytes left over are ignored.
    while (at + 4 <= extra.size()) {
        const quint16 id = u16(extra, at);
        const int size = u16(extra, at + 2);
        at += 4;
        if (at + size > extra.size())
            return false;
        if (id == Zip64ExtraId) {
            int field = at;
            for (quint64 *value : fields) {
                if (*value != InZip64Field)
                    continue;
                if (field + 8 > at + size)
                    return false;
                *value = u64(extra, field);
                field += 8;
            }
            return true;
        }
        at += size;
    }
    // Without a ZIP64 block the record stands only if no value is marked.
    for (quint64 *value : fields) {
        if (*value == InZip64Field)
            return false;
    }
    return true;
}

// Works on a copy that keeps isZip and dataEnd, and drops the entries gathered so far, so that no
// caller gets part of a list.
ZipDirectory refused(ZipDirectory directory, const QString &reason)
{
    directory.error = reason;
    directory.entries.clear();
    return directory;
}

} // namespace

QString ZipEntry::decoded() const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // 106 is the registered number (MIB) of UTF-8. The state counts invalid bytes and a sequence
    // cut off at the end; either one rules out UTF-8 for a name without the flag.
    const QString asUtf8 = QTextCodec::codecForMib(106)->toUnicode(stored.constData(), stored.size(), &state);
    if (utf8 || (state.invalidChars == 0 && state.remainingChars == 0))
        return asUtf8;
    static QTextCodec *const chinese = QTextCodec::codecForName("GB18030");
    // Without a GB18030 codec in Qt, the UTF-8 attempt is returned, flaws included.
    return chinese ? chinese->toUnicode(stored) : asUtf8;
}

ZipDirectory ZipDirectory::read(const QString &archivePath, qint64 maxEntries)
{
    ZipDirectory result;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() < EndOfDirectorySize)
        return result;
    const qint64 fileSize = file.size();
    const qint64 tailSize = qMin<qint64>(fileSize, EndOfDirectorySize + MaxCommentSize);
    if (!file.seek(fileSize - tailSize))
        return result;
    const QByteArray tail = file.read(tailSize);
    const int end = findEndOfDirectory(tail);
    if (end < 0)
        return result;
    result.isZip = true;

    DirectoryPlace place;
    place.entryCount = u16(tail, end + 10);
    place.size = u32(tail, end + 12);
    place.offset = u32(tail, end + 16);
    // Turns the position in the tail into one in the file: for 100000 bytes with no comment,
    // 100000 - 65557 + 65535 = 99978.
    place.limit = fileSize - tailSize + end;
    readZip64Place(file, place.limit, place);
    if (!place.error.isEmpty())
        return refused(result, place.error);
    // Has to come before the count is narrowed to int and used to reserve memory.
    if (place.entryCount > quint64(maxEntries))
        return refused(result,
                       QStringLiteral("%1 entries, more than the limit of %2").arg(place.entryCount).arg(maxEntries));
    // The offset is tested first, so that the subtraction after it cannot wrap around.
    if (place.offset > quint64(place.limit) || place.size > quint64(place.limit) - place.offset ||
        place.size > quint64(MaxDirectoryBytes))
        return refused(result, QStringLiteral("the central directory does not fit the file"));
    const qint64 directoryOffset = qint64(place.offset);
    const qint64 directorySize = qint64(place.size);
    if (!file.seek(directoryOffset))
        return refused(result, QStringLiteral("the central directory cannot be read"));
    const QByteArray directory = file.read(directorySize);
    if (directory.size() != directorySize)
        return refused(result, QStringLiteral("the central directory cannot be read"));
    result.dataEnd = directoryOffset;

    const int entryCount = int(place.entryCount);
    result.entries.reserve(entryCount);
    qint64 at = 0;
    for (int i = 0; i < entryCount; ++i) {
        // Checked for each record, as a wrong length in the one before would put this position in
        // the wrong place.
        if (at + DirectoryEntrySize > directory.size() || u32(directory, at) != DirectoryEntrySignature)
            return refused(result, QStringLiteral("the central directory is damaged"));
        const int nameLength = u16(directory, at + 28);
        const int extraLength = u16(directory, at + 30);
        const int commentLength = u16(directory, at + 32);
        if (at + DirectoryEntrySize + nameLength + extraLength > directory.size())
            return refused(result, QStringLiteral("the central directory is damaged"));
        ZipEntry entry;
        const quint16 flags = u16(directory, at + 8);
        entry.utf8 = flags & Utf8NamesFlag;
        entry.encrypted = flags & EncryptedFlag;
        entry.method = u16(directory, at + 10);
        entry.stored = directory.mid(at + DirectoryEntrySize, nameLength);
        entry.kind = entryKind(u16(directory, at + 4), u32(directory, at + 38), entry.stored);
        // Widened to 64 bits at once, as readZip64Fields replaces marked values in place.
        quint64 compressed = u32(directory, at + 20);
        quint64 uncompressed = u32(directory, at + 24);
        quint64 offset = u32(directory, at + 42);
        if (!readZip64Fields(directory.mid(at + DirectoryEntrySize + nameLength, extraLength), uncompressed, compressed,
                             offset))
            return refused(result, QStringLiteral("the ZIP64 sizes of entry %1 are missing").arg(i));
        // Each value is tested alone first, so that their sum cannot overflow. With the directory
        // at 1000, 900 bytes of data may have their local header at 70 at most, as 70 + 900 + 30 =
        // 1000.
        if (compressed > quint64(directoryOffset) || offset > quint64(directoryOffset) ||
            qint64(offset + compressed) + LocalHeaderSize > directoryOffset)
            return refused(result, QStringLiteral("the data of entry %1 does not fit the file").arg(i));
        entry.compressedSize = qint64(compressed);
        entry.localHeaderOffset = qint64(offset);
        // Beyond any limit either way.
        entry.uncompressedSize = qint64(qMin<quint64>(uncompressed, std::numeric_limits<qint64>::max()));
        result.entries.append(entry);
        at += DirectoryEntrySize + nameLength + extraLength + commentLength;
    }
    return result;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
