#include "ArchiveEndRecords.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

const QByteArray EndSignature = QByteArrayLiteral("PK\x05\x06");
constexpr qint64 LibzipWindowBytes = 65558; // how far before the file's end a record may begin
constexpr qint64 EndBytes = 22;
constexpr qint64 EndDisksAt = 4;       // this disk's number and the directory's, 16 bits each
constexpr qint64 EndDiskEntriesAt = 8; // entries on this disk, 16 bits
constexpr qint64 EndEntriesAt = 10;    // entries in all, 16 bits
constexpr qint64 EndDirectorySizeAt = 12, EndDirectoryOffsetAt = 16; // 32 bits each
constexpr qint64 EndCommentLengthAt = 20;                            // 16 bits
constexpr quint32 CentralSignature = 0x02014b50;
constexpr qint64 CentralHeaderBytes = 46; // a directory entry without its name and fields
constexpr qint64 CentralCompressedSizeAt = 20, CentralUncompressedSizeAt = 24; // 32 bits each
constexpr qint64 CentralNameLengthAt = 28;  // then the extra fields' and the comment's, 16 bits each
constexpr qint64 CentralLocalOffsetAt = 42; // 32 bits
constexpr quint64 WrappedCount = 0x10000;
constexpr quint32 Marker32 = 0xffffffff;
constexpr quint32 LocalSignature = 0x04034b50;
constexpr qint64 LocalHeaderBytes = 30;
constexpr qint64 LocalNameLengthAt = 26; // then the extra fields', 16 bits each
constexpr quint16 Zip64ExtraId = 0x0001;
constexpr qint64 ExtraHeaderBytes = 4; // an extra field's id and length, 16 bits each
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr qint64 Zip64LocatorBytes = 20;
constexpr qint64 Zip64RecordAt = 8; // in the locator, 64 bits
constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr qint64 Zip64EndBytes = 56;
constexpr qint64 Zip64DiskEntriesAt = 24, Zip64EntriesAt = 32; // 64 bits each
constexpr qint64 Zip64DirectorySizeAt = 40, Zip64DirectoryOffsetAt = 48;

// What libzip's work weighs, in entries read (see ArchiveEndRecords.h).
constexpr quint64 ExtraBytesPerEntry = 64;
constexpr quint64 NameBytesPerEntry = 1024;
constexpr quint64 RoomsPerEntry = 128;

// The archive's bytes, mapped into memory: libzip's reads are followed
// without a system call each.
class ArchiveBytes
{
public:
    ArchiveBytes(const uchar *data, qint64 size)
        : m_data(data)
        , m_size(size)
    {
    }

    qint64 size() const { return m_size; }
    bool holds(quint64 offset, quint64 bytes) const
    {
        return bytes <= quint64(m_size) && offset <= quint64(m_size) - bytes;
    }
    // Each read assumes holds() for its bytes.
    quint16 u16(quint64 offset) const { return qFromLittleEndian<quint16>(m_data + offset); }
    quint32 u32(quint64 offset) const { return qFromLittleEndian<quint32>(m_data + offset); }
    quint64 u64(quint64 offset) const { return qFromLittleEndian<quint64>(m_data + offset); }

private:
    const uchar *m_data;
    qint64 m_size;
};

constexpr quint64 NoOffset = ~quint64(0);

// Where the local header of the directory entry at offset lies: its own
// field, or the ZIP64 extra field where that holds the marker.
quint64 localHeaderOffset(const ArchiveBytes &bytes, quint64 entry)
{
    const quint32 offset = bytes.u32(entry + CentralLocalOffsetAt);
    if (offset != Marker32)
        return offset;
    // The ZIP64 field holds, in this order, the sizes that are markers, then the offset.
    const quint64 before = (bytes.u32(entry + CentralUncompressedSizeAt) == Marker32 ? 8 : 0) +
                           (bytes.u32(entry + CentralCompressedSizeAt) == Marker32 ? 8 : 0);
    quint64 field = entry + CentralHeaderBytes + bytes.u16(entry + CentralNameLengthAt);
    const quint64 fieldsEnd = field + bytes.u16(entry + CentralNameLengthAt + 2);
    while (field + ExtraHeaderBytes <= fieldsEnd) {
        const quint16 length = bytes.u16(field + 2);
        if (field + ExtraHeaderBytes + length > fieldsEnd)
            break;
        if (bytes.u16(field) == Zip64ExtraId && before + 8 <= length)
            return bytes.u64(field + ExtraHeaderBytes + before);
        field += ExtraHeaderBytes + length;
    }
    return NoOffset;
}

// What libzip spends on one record's directory.
struct RecordCost
{
    quint64 entries = 0;    // taken in, counted up to most + 1
    quint64 spent = 0;      // making room, and reading the entries
    quint64 checkSpent = 0; // reading the local headers, when libzip checks the directory
    bool whole = false;     // libzip keeps the directory
};

// Reads the directory at start (size and count as its record declares them)
// as libzip does, until most + 1 entries are taken in or more than spendable
// is spent. libzip reads entry after entry while the declared size is not
// used up, and takes away what each entry holds without checking it against
// what is left: an entry larger than that makes it read on until an entry
// fails. At the declared count it reads on as long as room for one more
// entry is left (Info-ZIP keeps only the count modulo 65,536), except after
// a ZIP64 record.
void readDirectory(const ArchiveBytes &bytes, quint64 start, quint64 size, quint64 declared, bool zip64, quint64 most,
                   quint64 spendable, RecordCost &cost)
{
    quint64 left = size;
    quint64 counted = declared;
    quint64 entry = start;
    bool checkFailed = false;
    while (left > 0) {
        if (cost.entries == counted) {
            if (zip64 || left < quint64(CentralHeaderBytes))
                break;
            counted += WrappedCount;
        }
        if (cost.entries > most || cost.spent > spendable)
            return;
        ++cost.spent;
        if (!bytes.holds(entry, CentralHeaderBytes) || bytes.u32(entry) != CentralSignature)
            return;
        const quint64 name = bytes.u16(entry + CentralNameLengthAt);
        const quint64 extra = bytes.u16(entry + CentralNameLengthAt + 2);
        const quint64 comment = bytes.u16(entry + CentralNameLengthAt + 4);
        const quint64 entryBytes = CentralHeaderBytes + name + extra + comment;
        if (!bytes.holds(entry, entryBytes))
            return;
        cost.spent += extra / ExtraBytesPerEntry + (name + comment) / NameBytesPerEntry;
        // The check stops at the first local header it cannot read.
        if (!checkFailed) {
            ++cost.checkSpent;
            const quint64 local = localHeaderOffset(bytes, entry);
            checkFailed = !bytes.holds(local, LocalHeaderBytes) || bytes.u32(local) != LocalSignature;
            if (!checkFailed)
                cost.checkSpent += bytes.u16(local + LocalNameLengthAt + 2) / ExtraBytesPerEntry +
                                   bytes.u16(local + LocalNameLengthAt) / NameBytesPerEntry;
        }
        ++cost.entries;
        entry += entryBytes;
        left -= entryBytes; // wraps past zero, as libzip's count does
    }
    cost.whole = cost.entries == counted && left == 0;
}

// What libzip spends on the record at offset, counted up to most + 1 entries
// or past spendable. Nothing for a record that libzip passes by at once: one
// of several disks, of two different counts, whose directory does not lie
// before it, or whose ZIP64 locator leads to no ZIP64 record.
RecordCost recordCost(const ArchiveBytes &bytes, quint64 offset, quint64 most, quint64 spendable)
{
    RecordCost cost;
    quint64 declared = 0;
    quint64 size = 0;
    quint64 start = 0;
    const quint64 locator = offset - Zip64LocatorBytes;
    const bool zip64 = offset >= quint64(Zip64LocatorBytes) && bytes.u32(locator) == Zip64LocatorSignature;
    if (zip64) {
        const quint64 record = bytes.u64(locator + Zip64RecordAt);
        if (!bytes.holds(record, Zip64EndBytes) || bytes.u32(record) != Zip64EndSignature)
            return cost;
        // libzip makes room for the count before it reads a single entry.
        declared = qMax(bytes.u64(record + Zip64DiskEntriesAt), bytes.u64(record + Zip64EntriesAt));
        size = bytes.u64(record + Zip64DirectorySizeAt);
        start = bytes.u64(record + Zip64DirectoryOffsetAt);
        if (declared > most) {
            cost.entries = declared;
            return cost;
        }
    } else {
        declared = bytes.u16(offset + EndEntriesAt);
        size = bytes.u32(offset + EndDirectorySizeAt);
        start = bytes.u32(offset + EndDirectoryOffsetAt);
        if (bytes.u32(offset + EndDisksAt) != 0 || bytes.u16(offset + EndDiskEntriesAt) != declared ||
            start + size > offset)
            return cost;
    }
    cost.spent = (declared + RoomsPerEntry - 1) / RoomsPerEntry;
    if (bytes.u16(offset + EndCommentLengthAt) > quint64(bytes.size()) - offset - EndBytes)
        return cost;
    readDirectory(bytes, start, size, declared, zip64, most, spendable, cost);
    if (zip64)
        cost.entries = qMax(cost.entries, declared);
    return cost;
}

} // namespace

ArchiveEndRecords ArchiveEndRecords::read(const QString &archivePath, quint64 most, quint64 spendable)
{
    ArchiveEndRecords records;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) {
        records.readable = false;
        return records;
    }
    if (file.size() < EndBytes)
        return records;
    const uchar *data = file.map(0, file.size());
    if (!data) {
        records.readable = false;
        return records;
    }
    const ArchiveBytes bytes(data, file.size());
    const qint64 windowStart = qMax<qint64>(0, bytes.size() - LibzipWindowBytes);
    const QByteArray window =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data) + windowStart, int(bytes.size() - windowStart));
    // The most that the check of one directory against its local headers
    // spends among the whole directories so far: libzip checks the directory
    // it keeps again for each one after it while that check has not passed.
    quint64 mostChecked = 0;
    int wholeDirectories = 0;
    for (int at = window.indexOf(EndSignature); at >= 0 && at + EndBytes <= window.size();
         at = window.indexOf(EndSignature, at + 1)) {
        records.found = true;
        const RecordCost cost =
            recordCost(bytes, quint64(windowStart + at), most, spendable - qMin(spendable, records.entriesSpent));
        records.mostEntries = qMax(records.mostEntries, cost.entries);
        records.entriesSpent += cost.spent;
        if (cost.whole && ++wholeDirectories > 1)
            records.entriesSpent += mostChecked + cost.checkSpent;
        if (cost.whole)
            mostChecked = qMax(mostChecked, cost.checkSpent);
        if (records.mostEntries > most || records.entriesSpent > spendable)
            break;
    }
    file.unmap(const_cast<uchar *>(data));
    return records;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
