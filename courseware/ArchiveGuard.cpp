#include "ArchiveGuard.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

QString entryRefusal(const ArchiveEntry &entry, const CoursewareLimits &limits, QString &passedLimit)
{
    const QString name = QString::fromUtf8(entry.stored);
    if (entry.uncompressedSize > limits.maxEntryBytes) {
        passedLimit = QStringLiteral("archive/maxEntryBytes");
        return QStringLiteral("entry %1 unpacks to %2 bytes, more than the limit of %3")
            .arg(name)
            .arg(entry.uncompressedSize)
            .arg(limits.maxEntryBytes);
    }
    if (entry.method == ArchiveEntry::Stored && entry.compressedSize != entry.uncompressedSize)
        return QStringLiteral("stored entry %1 declares two different sizes").arg(name);
    return QString();
}

} // namespace

QString archiveRefusal(const ArchiveDirectory &directory, const CoursewareLimits &limits, const DiskSpace &disk,
                       SpaceShortage *shortage, QString *passedLimit)
{
    const auto refuse = [passedLimit](const QString &limit, const QString &reason) {
        if (passedLimit)
            *passedLimit = limit;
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
        const QString refusal = entryRefusal(entry, limits, limit);
        if (!refusal.isEmpty())
            return refuse(limit, refusal);
        total += entry.uncompressedSize;
        if (total > limits.maxTotalBytes)
            return refuse(
                QStringLiteral("archive/maxTotalBytes"),
                QStringLiteral("the entries unpack to more than the limit of %1 bytes").arg(limits.maxTotalBytes));
        if (entry.isInflatable()) {
            inflated += entry.uncompressedSize;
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
                          .arg(allowed));
    const qint64 reserve = limits.unpackReserve(disk.totalBytes);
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
