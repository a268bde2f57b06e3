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
constexpr int EndEntriesAt = 10; // entries in all, 16 bits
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

} // namespace

ArchiveEndRecords ArchiveEndRecords::read(const QString &archivePath)
{
    ArchiveEndRecords records;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const qint64 tailOffset = qMax<qint64>(0, file.size() - EndBytes - MaxCommentBytes);
    const QByteArray tail = readAt(file, tailOffset, int(file.size() - tailOffset));
    // Every end record that a zip reader may take, in the comment of another too.
    for (int at = tail.indexOf(EndSignature); at >= 0 && at + EndBytes <= tail.size();
         at = tail.indexOf(EndSignature, at + 1)) {
        records.found = true;
        // The 16-bit count holds a marker where a ZIP64 record holds the count.
        const qint64 zip64 = zip64Entries(file, tailOffset + at);
        const quint64 entries =
            zip64 != NoZip64Record ? quint64(zip64) : qFromLittleEndian<quint16>(tail.constData() + at + EndEntriesAt);
        records.declaredEntries = qMax(records.declaredEntries, entries);
    }
    return records;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
