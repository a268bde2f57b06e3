/*
 * Judges an archive by the sizes its directory declares, and answers with the reason for refusal
 * or an empty string. The checks run in a fixed order and the first that fails decides the reason:
 * the directory's own error, then each file entry together with the running total, then the
 * surplus over the whole archive, and last the disk. The later sums rely on the entry checks
 * having passed.
 */
#include "ArchiveGuard.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// Writes passedLimit and needed only when the size limit is passed; for the other refusal they
// stay as the caller set them.
QString entryRefusal(const ArchiveEntry &entry, const CoursewareLimits &limits, QString &passedLimit, qint64 &needed)
{
    const QString name = QString::fromUtf8(entry.stored);
    if (entry.uncompressedSize > limits.maxEntryBytes) {
        passedLimit = QStringLiteral("archive/maxEntryBytes");
        needed = entry.uncompressedSize;
        return QStringLiteral("entry %1 unpacks to %2 bytes, more than the limit of %3")
            .arg(name)
            .arg(entry.uncompressedSize)
            .arg(limits.maxEntryBytes);
    }
    // Stored data is written out as it lies, so both sizes must agree for the surplus sums to
    // hold.
    if (entry.method == ArchiveEntry::Stored && entry.compressedSize != entry.uncompressedSize)
        return QStringLiteral("stored entry %1 declares two different sizes").arg(name);
    return QString();
}

// What all the file entries unpack to, each within the entry limit.
qint64 unpackedTotal(const ArchiveDirectory &directory)
{
    qint64 total = 0;
    // A full pass is needed because the caller's running total stops early: with a limit of 100,
    // entries of 40, 70 and 30 stop it at 110, while 140 is what the limit would have to be.
    for (const ArchiveEntry &entry : directory.entries)
        total += entry.kind == ArchiveEntry::File ? entry.uncompressedSize : 0;
    return total;
}

} // namespace

QString archiveRefusal(const ArchiveDirectory &directory, const CoursewareLimits &limits, const DiskSpace &disk,
                       SpaceShortage *shortage, QString *passedLimit, qint64 *limitValue)
{
    const auto refuse = [passedLimit, limitValue](const QString &limit, const QString &reason, qint64 needed = 0) {
        if (passedLimit)
            *passedLimit = limit;
        if (limitValue)
            *limitValue = needed;
        return reason;
    };
    if (!directory.error.isEmpty())
        return refuse(directory.passedLimit, directory.error);
    qint64 total = 0;
    qint64 inflated = 0; // what the entries the unpacker inflates write
    qint64 carried = 0;  // and the bytes of the file they take, which
                         // entries sharing their data count only once
    for (const ArchiveEntry &entry : directory.entries) {
        if (entry.kind != ArchiveEntry::File)
            continue;
        QString limit;
        qint64 needed = 0;
        const QString refusal = entryRefusal(entry, limits, limit, needed);
        if (!refusal.isEmpty())
            return refuse(limit, refusal, needed);
        total += entry.uncompressedSize;
        if (total > limits.maxTotalBytes)
            return refuse(
                QStringLiteral("archive/maxTotalBytes"),
                QStringLiteral("the entries unpack to more than the limit of %1 bytes").arg(limits.maxTotalBytes),
                unpackedTotal(directory));
        if (entry.isInflatable()) {
            inflated += entry.uncompressedSize;
            // The cap works on the sum: in a file of 1,000 bytes, two entries of 600 count as
            // 1,000, not 1,200.
            carried = qMin(carried + entry.compressedSize, directory.archiveBytes);
        }
    }
    const qint64 allowed = limits.surplusAllowed(carried);
    if (inflated - carried > allowed)
        return refuse(QStringLiteral("archive/maxSurplusBytes"),
                      QStringLiteral("the entries unpack to %1 bytes from %2 bytes of the file, more than the %3 "
                                     "bytes beyond what the file carries that the limits allow it")
                          .arg(inflated)
                          .arg(carried)
                          .arg(allowed),
                      inflated - carried);
    const qint64 reserve = limits.unpackReserve(disk.totalBytes);
    // With 100 bytes available and a reserve of 30, a total of 70 passes and 71 is refused,
    // needing 101.
    if (total <= disk.availableBytes - reserve)
        return QString();
    if (shortage)
        *shortage = {total + reserve, disk.availableBytes};
    return QStringLiteral("the entries unpack to %1 bytes, which would leave less than %2 bytes of the disk free "
                          "(%3 bytes are free)")
        .arg(total)
        .arg(reserve)
        .arg(disk.availableBytes);
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
