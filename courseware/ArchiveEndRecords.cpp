#include "ArchiveEndRecords.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <limits>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

const QByteArray EndSignature = QByteArrayLiteral("PK\x05\x06");
constexpr int EndBytes = 22;
constexpr int EndDisksAt = 4;       // this disk's number and the directory's, 16 bits each
constexpr int EndDiskEntriesAt = 8; // entries on this disk, 16 bits
constexpr int EndEntriesAt = 10;    // entries in all, 16 bits
constexpr int EndDirectorySizeAt = 12, EndDirectoryOffsetAt = 16; // 32 bits each
constexpr quint32 CentralSignature = 0x02014b50;
constexpr quint64 CentralHeaderBytes = 46; // a directory entry without its name and fields
constexpr int CentralNameLengthAt = 28;    // then the extra fields' and the comment's, 16 bits each
constexpr quint64 WrappedCount = 0x10000;
constexpr int MaxCommentBytes = 0xffff;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr int Zip64LocatorBytes = 20;
constexpr int Zip64RecordAt = 8; // in the locator, 64 bits
constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr int Zip64EndBytes = 56;
constexpr int Zip64DiskEntriesAt = 24, Zip64EntriesAt = 32; // 64 bits each

QByteArray readAt(QFile &file, qint64 offset, int bytes)
{
    if (offset < 0 || offset > file.size() - bytes || !file.seek(offset))
        return QByteArray();
    const QByteArray data = file.read(bytes);
    return data.size() == bytes ? data : QByteArray();
}

constexpr qint64 NoZip64Record = -1;

// The entries the ZIP64 end record declares whose locator lies right before
// the end record at endOffset; NoZip64Record without a locator there, and 0
// when the locator does not lead to a ZIP64 end record (libzip then refuses
// the archive for that).
qint64 zip64Entries(QFile &file, qint64 endOffset)
{
    const QByteArray locator = readAt(file, endOffset - Zip64LocatorBytes, Zip64LocatorBytes);
    if (locator.isEmpty() || qFromLittleEndian<quint32>(locator.constData()) != Zip64LocatorSignature)
        return NoZip64Record;
    const quint64 recordOffset = qFromLittleEndian<quint64>(locator.constData() + Zip64RecordAt);
    if (recordOffset > quint64(file.size()))
        return 0;
    const QByteArray record = readAt(file, qint64(recordOffset), Zip64EndBytes);
    if (record.isEmpty() || qFromLittleEndian<quint32>(record.constData()) != Zip64EndSignature)
        return 0;
    const quint64 entries = qMax(qFromLittleEndian<quint64>(record.constData() + Zip64DiskEntriesAt),
                                 qFromLittleEndian<quint64>(record.constData() + Zip64EntriesAt));
    return qint64(qMin<quint64>(entries, std::numeric_limits<qint64>::max()));
}

// The entries libzip reads from the directory of a classic end record
// (count and size as the record declares them), counted up to most + 1.
// libzip reads entry after entry while the declared size is not used up,
// and takes away what each entry holds without checking it against what is
// left: an entry larger than that makes it read on until an entry fails.
// At the declared count it reads on as long as room for one more entry is
// left (Info-ZIP keeps only the count modulo 65,536).
quint64 directoryEntries(QFile &file, qint64 start, quint64 declared, quint64 size, quint64 most)
{
    quint64 left = size;
    quint64 read = 0;
    quint64 counted = declared;
    while (left > 0 && read <= most) {
        if (read == counted) {
            if (left < CentralHeaderBytes)
                break;
            counted += WrappedCount;
        }
        const QByteArray header = readAt(file, start, int(CentralHeaderBytes));
        if (header.isEmpty() || qFromLittleEndian<quint32>(header.constData()) != CentralSignature)
            break;
        const quint64 bytes = CentralHeaderBytes +
                              qFromLittleEndian<quint16>(header.constData() + CentralNameLengthAt) +
                              qFromLittleEndian<quint16>(header.constData() + CentralNameLengthAt + 2) +
                              qFromLittleEndian<quint16>(header.constData() + CentralNameLengthAt + 4);
        ++read;
        start += qint64(bytes);
        left -= bytes; // wraps past zero, as libzip's count does
    }
    return read;
}

// The entries libzip may take in from the classic end record at offset (the
// record's 22 bytes), counted up to most + 1: none when libzip passes the
// record by, which it does for a record of several disks, of two different
// counts, or whose directory does not lie before it.
quint64 classicEntries(QFile &file, const char *record, qint64 offset, quint64 most)
{
    const quint64 declared = qFromLittleEndian<quint16>(record + EndEntriesAt);
    if (qFromLittleEndian<quint32>(record + EndDisksAt) != 0 ||
        qFromLittleEndian<quint16>(record + EndDiskEntriesAt) != declared)
        return 0;
    const quint64 size = qFromLittleEndian<quint32>(record + EndDirectorySizeAt);
    const quint64 start = qFromLittleEndian<quint32>(record + EndDirectoryOffsetAt);
    if (start + size > quint64(offset))
        return 0;
    return directoryEntries(file, qint64(start), declared, size, most);
}

} // namespace

ArchiveEndRecords ArchiveEndRecords::read(const QString &archivePath, quint64 most)
{
    ArchiveEndRecords records;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const qint64 tailOffset = qMax<qint64>(0, file.size() - EndBytes - MaxCommentBytes);
    const QByteArray tail = readAt(file, tailOffset, int(file.size() - tailOffset));
    // Every signature that libzip tries: the real record's, and any in the
    // data of the last entries or in the comment.
    for (int at = tail.indexOf(EndSignature); at >= 0 && at + EndBytes <= tail.size();
         at = tail.indexOf(EndSignature, at + 1)) {
        records.found = true;
        // A ZIP64 locator before the record sends libzip to the ZIP64 record,
        // whose count it makes room for before it reads a single entry.
        const qint64 zip64 = zip64Entries(file, tailOffset + at);
        const quint64 entries = zip64 != NoZip64Record
                                    ? quint64(zip64)
                                    : classicEntries(file, tail.constData() + at, tailOffset + at, most);
        records.mostEntries = qMax(records.mostEntries, entries);
    }
    return records;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
