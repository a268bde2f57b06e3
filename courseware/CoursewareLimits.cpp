#include "CoursewareLimits.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

void override(const QSettings &file, const char *key, qint64 &value, qint64 smallest = 1)
{
    bool ok = false;
    const qint64 number = file.value(QLatin1String(key)).toLongLong(&ok);
    if (ok && number >= smallest)
        value = number;
}

constexpr qint64 WholeDiskPercent = 100;

} // namespace

QString CoursewareLimits::settingsFile()
{
    if (qEnvironmentVariableIsSet("TAVLO_COURSEWARE_SETTINGS"))
        return QFileInfo(qEnvironmentVariable("TAVLO_COURSEWARE_SETTINGS")).absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/courseware.ini");
}

CoursewareLimits CoursewareLimits::load()
{
    CoursewareLimits limits;
    const QString path = settingsFile();
    if (!QFileInfo::exists(path))
        return limits;
    const QSettings file(path, QSettings::IniFormat);
    override(file, "archive/maxEntries", limits.maxEntries);
    override(file, "archive/maxEntriesRead", limits.maxEntriesRead);
    override(file, "archive/maxEntryBytes", limits.maxEntryBytes);
    override(file, "archive/maxTotalBytes", limits.maxTotalBytes);
    override(file, "archive/maxSurplusBytes", limits.maxSurplusBytes, 0);
    override(file, "archive/flatSurplusPerByte", limits.flatSurplusPerByte, 0);
    override(file, "archive/maxFlatSurplusBytes", limits.maxFlatSurplusBytes, 0);
    override(file, "archive/surplusPerByte", limits.surplusPerByte, 0);
    override(file, "slide/maxBytes", limits.maxSlideBytes);
    override(file, "slide/maxDepth", limits.maxSlideDepth);
    override(file, "slide/maxElements", limits.maxSlideElements);
    override(file, "slide/maxTextBytes", limits.maxSlideTextBytes);
    override(file, "slide/maxTagBytes", limits.maxSlideTagBytes);
    override(file, "slide/maxAttributes", limits.maxSlideAttributes);
    override(file, "slide/maxAudioInfoChars", limits.maxAudioInfoChars);
    override(file, "lesson/maxSlideBytes", limits.maxLessonSlideBytes);
    override(file, "lesson/maxItems", limits.maxLessonItems);
    override(file, "lesson/maxNodes", limits.maxLessonNodes);
    override(file, "disk/reserveBytes", limits.reserveBytes, 0);
    override(file, "disk/reservePercent", limits.reservePercent, 0);
    return limits;
}

qint64 CoursewareLimits::surplusAllowed(qint64 carried) const
{
    // Products past 63 bits are past any size too.
    const auto times = [](qint64 factor, qint64 bytes) {
        return bytes > 0 && factor > std::numeric_limits<qint64>::max() / bytes ? std::numeric_limits<qint64>::max()
                                                                                : factor * qMax<qint64>(0, bytes);
    };
    return qMax(qMax(maxSurplusBytes, qMin(times(flatSurplusPerByte, carried), maxFlatSurplusBytes)),
                times(surplusPerByte, carried));
}

qint64 CoursewareLimits::unpackReserve(qint64 diskBytes) const
{
    const qint64 disk = qMax<qint64>(0, diskBytes);
    const qint64 percent = qMin(reservePercent, WholeDiskPercent);
    // The share to the byte, without passing 64 bits on the largest disks.
    const qint64 share = disk / WholeDiskPercent * percent + disk % WholeDiskPercent * percent / WholeDiskPercent;
    return qMin(reserveBytes, share);
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
