#include "ArchiveGuard.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr quint16 Stored = 0;

QString entryRefusal(const ZipEntry &entry, const CoursewareLimits &limits)
{
    const QString name = entry.decoded();
    if (entry.uncompressedSize > limits.maxEntryBytes)
        return QStringLiteral("entry %1 unpacks to %2 bytes, more than the limit of %3")
            .arg(name)
            .arg(entry.uncompressedSize)
            .arg(limits.maxEntryBytes);
    if (entry.method == Stored && entry.compressedSize != entry.uncompressedSize)
        return QStringLiteral("stored entry %1 declares two different sizes").arg(name);
    return QString();
}

} // namespace

QString archiveRefusal(const ZipDirectory &directory, const CoursewareLimits &limits, qint64 freeBytes)
{
    if (!directory.error.isEmpty())
        return directory.error;
    qint64 total = 0;
    for (const ZipEntry &entry : directory.entries) {
        if (entry.kind != ZipEntry::File)
            continue;
        const QString refusal = entryRefusal(entry, limits);
        if (!refusal.isEmpty())
            return refusal;
        total += entry.uncompressedSize;
        if (total > limits.maxTotalBytes)
            return QStringLiteral("the entries unpack to more than the limit of %1 bytes").arg(limits.maxTotalBytes);
    }
    if (total > freeBytes)
        return QStringLiteral("the entries unpack to %1 bytes, more than the %2 bytes free").arg(total).arg(freeBytes);
    return QString();
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
