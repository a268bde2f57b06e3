#include "ArchiveEndRecords.h"

#include "ArchiveNameChains.h"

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
constexpr qint64 CentralFlagsAt = 8;      // 16 bits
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
constexpr quint64 MergeComparisonsPerEntry = 1024; // of two extra fields, when local ones are merged
constexpr quint64 BucketStepsPerEntry = 1024;      // through a bucket of libzip's table of names
constexpr quint64 ComparedBytesPerStep = 16;       // of two names of the same hash

// The archive's bytes, read as they are needed: the last ones, where libzip
// looks for its records, once, and the rest a few pages at a time, into one
// of two blocks (a directory is read in order, and so are the local headers
// its entries point to). A read that comes short (the file shrank or failed
// since it was opened) reads as nothing and is remembered.
class ArchiveBytes
{
public:
    explicit ArchiveBytes(QFile &file)
        : m_file(file)
        , m_size(file.size())
    {
        const qint64 tailBytes = qMin(m_size, LibzipWindowBytes + Zip64LocatorBytes);
        m_tail.start = quint64(m_size - tailBytes);
        load(m_tail, quint64(tailBytes));
    }

    qint64 size() const { return m_size; }
    bool holds(quint64 offset, quint64 bytes) const
    {
        return bytes <= quint64(m_size) && offset <= quint64(m_size) - bytes;
    }
    bool cameShort() const { return m_cameShort; }
    // The bytes at offset, valid until the next read; null where the file
    // does not hold them or could not be read.
    const uchar *at(quint64 offset, quint64 bytes)
    {
        if (!holds(offset, bytes) || m_cameShort)
            return nullptr;
        for (Block *block : {&m_tail, &m_blocks[0], &m_blocks[1]}) {
            if (block->holds(offset, bytes)) {
                block->lastUse = ++m_uses;
                return block->bytes(offset);
            }
        }
        Block &block = m_blocks[0].lastUse <= m_blocks[1].lastUse ? m_blocks[0] : m_blocks[1];
        block.start = offset;
        block.lastUse = ++m_uses;
        return load(block, qMin(qMax(bytes, BlockBytes), quint64(m_size) - offset)) ? block.bytes(offset) : nullptr;
    }
    quint16 u16(quint64 offset) { return read<quint16>(offset); }
    quint32 u32(quint64 offset) { return read<quint32>(offset); }
    quint64 u64(quint64 offset) { return read<quint64>(offset); }

private:
    static constexpr quint64 BlockBytes = 4096;

    struct Block
    {
        QByteArray data;
        quint64 start = 0;
        quint64 lastUse = 0;

        bool holds(quint64 offset, quint64 bytes) const
        {
            return offset >= start && offset - start + bytes <= quint64(data.size());
        }
        const uchar *bytes(quint64 offset) const
        {
            return reinterpret_cast<const uchar *>(data.constData()) + (offset - start);
        }
    };

    template <typename T> T read(quint64 offset)
    {
        const uchar *bytes = at(offset, sizeof(T));
        return bytes ? qFromLittleEndian<T>(bytes) : T(0);
    }
    bool load(Block &block, quint64 bytes)
    {
        block.data.resize(int(bytes));
        if (m_file.seek(qint64(block.start)) && m_file.read(block.data.data(), qint64(bytes)) == qint64(bytes))
            return true;
        block.data.clear();
        m_cameShort = true;
        return false;
    }

    QFile &m_file;
    const qint64 m_size;
    Block m_tail;
    Block m_blocks[2];
    quint64 m_uses = 0;
    bool m_cameShort = false;
};

constexpr quint64 NoOffset = ~quint64(0);

// Where the local header of the directory entry at offset lies: its own
// field, or the ZIP64 extra field where that holds the marker.
quint64 localHeaderOffset(ArchiveBytes &bytes, quint64 entry)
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

// The extra fields that libzip parses among bytes of them, each into a
// structure of its own.
quint64 extraFieldCount(const uchar *fields, quint64 bytes)
{
    quint64 count = 0;
    for (quint64 at = 0; at + ExtraHeaderBytes <= bytes; ++count) {
        const quint64 length = qFromLittleEndian<quint16>(fields + at + 2);
        if (at + ExtraHeaderBytes + length > bytes)
            break;
        at += ExtraHeaderBytes + length;
    }
    return count;
}

// What libzip spends on one record's directory.
struct RecordCost
{
    quint64 entries = 0;     // taken in, counted up to most + 1
    quint64 spent = 0;       // making room, and reading the entries
    quint64 checkSpent = 0;  // reading the local headers, when libzip checks the directory
    bool whole = false;      // libzip keeps the directory
    ArchiveNameChains names; // of the entries taken in
};

// Reads the directory at start (size and count as its record declares them)
// as libzip does, until most + 1 entries are taken in or more than spendable
// is spent. libzip reads entry after entry while the declared size is not
// used up, and takes away what each entry holds without checking it against
// what is left: an entry larger than that makes it read on until an entry
// fails. At the declared count it reads on as long as room for one more
// entry is left (Info-ZIP keeps only the count modulo 65,536), except after
// a ZIP64 record, making room for 65,536 entries more each time.
void readDirectory(ArchiveBytes &bytes, quint64 start, quint64 size, quint64 declared, bool zip64, quint64 most,
                   quint64 spendable, RecordCost &cost)
{
    quint64 left = size;
    quint64 counted = declared;
    quint64 entry = start;
    bool checkFailed = false;
    quint64 checkComparisons = 0;
    while (left > 0) {
        if (cost.entries == counted) {
            if (zip64 || left < quint64(CentralHeaderBytes))
                break;
            counted += WrappedCount;
            cost.spent += WrappedCount / RoomsPerEntry;
        }
        if (cost.entries > most || cost.spent > spendable)
            return;
        ++cost.spent;
        if (bytes.u32(entry) != CentralSignature)
            return;
        const quint64 name = bytes.u16(entry + CentralNameLengthAt);
        const quint64 extra = bytes.u16(entry + CentralNameLengthAt + 2);
        const quint64 comment = bytes.u16(entry + CentralNameLengthAt + 4);
        const quint64 entryBytes = CentralHeaderBytes + name + extra + comment;
        const uchar *const header = bytes.at(entry, entryBytes);
        if (!header)
            return;
        const uchar *const fields = header + CentralHeaderBytes + name;
        const quint64 centralFields = extraFieldCount(fields, extra);
        cost.names.add(QByteArray(reinterpret_cast<const char *>(header) + CentralHeaderBytes, int(name)),
                       qFromLittleEndian<quint16>(header + CentralFlagsAt), fields, int(extra));
        cost.spent += extra / ExtraBytesPerEntry + (name + comment) / NameBytesPerEntry;
        // The check stops at the first local header it cannot read. It
        // merges the header's extra fields into the entry's, looking for each
        // among those the entry has so far.
        if (!checkFailed) {
            ++cost.checkSpent;
            const quint64 local = localHeaderOffset(bytes, entry);
            const uchar *const localHeader =
                bytes.u32(local) == LocalSignature ? bytes.at(local, LocalHeaderBytes) : nullptr;
            const quint64 localName = localHeader ? qFromLittleEndian<quint16>(localHeader + LocalNameLengthAt) : 0;
            const quint64 localExtra =
                localHeader ? qFromLittleEndian<quint16>(localHeader + LocalNameLengthAt + 2) : 0;
            const uchar *const localFields =
                localHeader ? bytes.at(local + LocalHeaderBytes + localName, localExtra) : nullptr;
            checkFailed = !localFields;
            if (!checkFailed) {
                const quint64 merged = extraFieldCount(localFields, localExtra);
                checkComparisons += merged * (centralFields + merged);
                cost.checkSpent += localExtra / ExtraBytesPerEntry + localName / NameBytesPerEntry +
                                   checkComparisons / MergeComparisonsPerEntry;
                checkComparisons %= MergeComparisonsPerEntry;
            }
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
RecordCost recordCost(ArchiveBytes &bytes, quint64 offset, quint64 most, quint64 spendable)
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
        records.unreadable = QStringLiteral("the file cannot be read: ") + file.errorString();
        return records;
    }
    if (file.size() < EndBytes)
        return records;
    ArchiveBytes bytes(file);
    const qint64 windowStart = qMax<qint64>(0, bytes.size() - LibzipWindowBytes);
    const int windowBytes = int(bytes.size() - windowStart);
    const uchar *const windowData = bytes.at(quint64(windowStart), quint64(windowBytes));
    const QByteArray window =
        windowData ? QByteArray(reinterpret_cast<const char *>(windowData), windowBytes) : QByteArray();
    // The most that the check of one directory against its local headers
    // spends among the whole directories so far: libzip checks the directory
    // it keeps again for each one after it while that check has not passed.
    quint64 mostChecked = 0;
    // The most that putting the names of one whole directory into libzip's
    // table spends: it does so once, for the directory it keeps.
    quint64 mostNamed = 0;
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
        if (cost.whole) {
            mostChecked = qMax(mostChecked, cost.checkSpent);
            const ArchiveNameChains::Walk walk =
                cost.names.walk(ComparedBytesPerStep, (spendable + 1) * BucketStepsPerEntry);
            const quint64 named = (walk.steps + walk.comparedBytes / ComparedBytesPerStep) / BucketStepsPerEntry;
            records.entriesSpent += named - qMin(named, mostNamed);
            mostNamed = qMax(mostNamed, named);
        }
        if (records.mostEntries > most || records.entriesSpent > spendable || bytes.cameShort())
            break;
    }
    if (bytes.cameShort() || (!windowData && windowBytes > 0))
        records.unreadable = QStringLiteral("the file came out shorter than its size while it was read "
                                            "(it changed, or the disk failed)");
    return records;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
