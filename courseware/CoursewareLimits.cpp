/*
 * Starts from the built-in limits, overrides them with the lines of a hand-written settings file,
 * and works out the surplus and disk reserve that follow from the values in force. One table ties
 * each key to its field, and both the file reading and the lookups by key go through it, so they
 * agree on which keys exist. Lines are read in order, since a section header applies to the lines
 * after it and a later value replaces an earlier one. A line that fails is logged and changes no
 * limit.
 */
#include "CoursewareLimits.h"

#include "TranslatorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr qint64 WholeDiskPercent = 100;
// The share of maxSurplusBytes that a file of flat pictures may write.
constexpr qint64 FlatSurplusNinths = 9;
constexpr qint64 FlatSurplusSevenths = 7;

// Ties a key of the settings file to the field it sets, through a pointer to member, so that one
// piece of code can read or write any limit.
struct Setting
{
    const char *key;
    qint64 CoursewareLimits::*field;
    // Inclusive: a value equal to it is accepted.
    qint64 smallest;
    bool bytes; // a size, which may be written with a unit
};

// A field without a row here keeps its default, because the settings file can't name it. The
// surplus and reserve rows accept 0; the others need at least 1.
const Setting Settings[] = {
    {"archive/maxEntries", &CoursewareLimits::maxEntries, 1, false},
    {"archive/maxEntriesRead", &CoursewareLimits::maxEntriesRead, 1, false},
    {"archive/maxEntryBytes", &CoursewareLimits::maxEntryBytes, 1, true},
    {"archive/maxTotalBytes", &CoursewareLimits::maxTotalBytes, 1, true},
    {"archive/maxSurplusBytes", &CoursewareLimits::maxSurplusBytes, 0, true},
    {"archive/flatSurplusPerByte", &CoursewareLimits::flatSurplusPerByte, 0, false},
    {"archive/surplusPerByte", &CoursewareLimits::surplusPerByte, 0, false},
    {"slide/maxBytes", &CoursewareLimits::maxSlideBytes, 1, true},
    {"slide/maxDepth", &CoursewareLimits::maxSlideDepth, 1, false},
    {"slide/maxElements", &CoursewareLimits::maxSlideElements, 1, false},
    {"slide/maxTextBytes", &CoursewareLimits::maxSlideTextBytes, 1, true},
    {"slide/maxTagBytes", &CoursewareLimits::maxSlideTagBytes, 1, true},
    {"slide/maxAttributes", &CoursewareLimits::maxSlideAttributes, 1, false},
    {"slide/maxAudioInfoChars", &CoursewareLimits::maxAudioInfoChars, 1, false},
    {"lesson/maxSlideBytes", &CoursewareLimits::maxLessonSlideBytes, 1, true},
    {"lesson/maxItems", &CoursewareLimits::maxLessonItems, 1, false},
    {"lesson/maxNodes", &CoursewareLimits::maxLessonNodes, 1, false},
    {"lesson/pictureCpuSeconds", &CoursewareLimits::pictureCpuSeconds, 1, false},
    {"disk/reserveBytes", &CoursewareLimits::reserveBytes, 0, true},
    {"disk/reservePercent", &CoursewareLimits::reservePercent, 0, false},
};

// Ignores case, so "Slide/MAXDEPTH" finds "slide/maxDepth". Returns null for an unknown key, which
// callers must check.
const Setting *settingOf(const QString &key)
{
    for (const Setting &setting : Settings) {
        if (key.compare(QLatin1String(setting.key), Qt::CaseInsensitive) == 0)
            return &setting;
    }
    return nullptr;
}

// "600MB", "1.5 GiB", "4096": the bytes a size stands for; false for any
// other text and for sizes past 63 bits.
bool readBytes(const QString &text, qint64 &bytes)
{
    static const QRegularExpression size(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)\\s*([KMGT]?)(I?)B?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return false;
    const QString prefix = match.captured(2).toUpper();
    const bool binary = !match.captured(3).isEmpty();
    // "5iB" matches the pattern but names no unit, so it is refused.
    if (binary && prefix.isEmpty())
        return false;
    const double base = binary ? 1024 : 1000;
    // The place in "KMGT" gives the exponent: "600MB" is 600 x 1000^2 = 600,000,000 and "1.5 GiB"
    // is 1.5 x 1024^3 = 1,610,612,736.
    const double power = prefix.isEmpty() ? 0 : QStringLiteral("KMGT").indexOf(prefix) + 1;
    const double value = std::ceil(match.captured(1).toDouble() * std::pow(base, power));
    // The largest qint64 rounds up to 2^63 as a double, so only values strictly below it can be
    // cast back. An infinite value fails here too.
    if (!(value < double(std::numeric_limits<qint64>::max())))
        return false;
    bytes = qint64(value);
    return true;
}

// One line of the settings file ("[archive]", "maxSurplusBytes=600MB",
// "archive/maxSurplusBytes = 629145600", a comment) read into limits; false
// with the reason when it cannot be.
bool readLine(const QString &line, QString &section, CoursewareLimits &limits, QString &reason)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#')))
        return true;
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
        // The name isn't checked here; a wrong one shows when the keys under it are not found.
        section = text.mid(1, text.size() - 2).trimmed();
        return true;
    }
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        reason = QStringLiteral("neither a section nor key=value");
        return false;
    }
    const QString name = text.left(equals).trimmed();
    QString value = text.mid(equals + 1).trimmed();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2).trimmed();
    const bool general = section.isEmpty() || section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    // A name with a slash is already a full key and ignores the current section; under
    // "[archive]", "maxEntries" becomes "archive/maxEntries".
    const QString key = name.contains(QLatin1Char('/')) || general ? name : section + QLatin1Char('/') + name;
    const Setting *const setting = settingOf(key);
    if (!setting) {
        reason = QStringLiteral("%1 is no setting of the courseware reader").arg(key);
        return false;
    }
    bool ok = false;
    // Plain integers are read exactly here; only sizes that fail go on to the unit form, which
    // computes in doubles. A comment after the value is not cut off, so "10 ; note" is refused.
    qint64 number = value.toLongLong(&ok);
    if (!ok && setting->bytes)
        ok = readBytes(value, number);
    if (!ok) {
        reason = setting->bytes ? QStringLiteral("%1 is not a whole number of bytes (4096, 600MB, 2GiB)").arg(value)
                                : QStringLiteral("%1 is not a whole number").arg(value);
        return false;
    }
    if (number < setting->smallest) {
        reason = QStringLiteral("%1 is below the smallest value of %2, %3").arg(value, key).arg(setting->smallest);
        return false;
    }
    // Reached only after every check, so a refused line leaves the earlier value in place.
    limits.*(setting->field) = number;
    return true;
}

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
    QFile file(path);
    // Having no settings file is normal, so the defaults apply without a warning.
    if (!file.exists())
        return limits;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTranslator) << "cannot read the courseware settings" << path << ":" << file.errorString();
        return limits;
    }
    // Written by hand: UTF-8, with a byte order mark or without, any line ends.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).remove(QChar(0xfeff)).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QString section;
    // Splitting keeps empty lines, so i + 1 is the line number an editor shows.
    for (int i = 0; i < lines.size(); ++i) {
        QString reason;
        if (!readLine(lines.at(i), section, limits, reason))
            qCWarning(lcTranslator).noquote() << QStringLiteral("%1, line %2 (\"%3\") not read: %4")
                                                     .arg(QDir::toNativeSeparators(path))
                                                     .arg(i + 1)
                                                     .arg(lines.at(i).trimmed(), reason);
    }
    return limits;
}

// A result of 0 may also be a real setting, such as a reserve switched off.
qint64 CoursewareLimits::value(const QString &key) const
{
    const Setting *const setting = settingOf(key);
    return setting ? this->*(setting->field) : 0;
}

bool CoursewareLimits::isSize(const QString &key)
{
    const Setting *const setting = settingOf(key);
    return setting && setting->bytes;
}

qint64 CoursewareLimits::flatSurplusCap() const
{
    // Divides before multiplying to keep the products small, then adds the remainder's part: for
    // 10 bytes, 1 x 9 + 3 x 9 / 7 = 12, as 90 / 7 gives.
    return maxSurplusBytes / FlatSurplusSevenths * FlatSurplusNinths +
           maxSurplusBytes % FlatSurplusSevenths * FlatSurplusNinths / FlatSurplusSevenths;
}

qint64 CoursewareLimits::surplusAllowed(qint64 carried) const
{
    // Products past 63 bits are past any size too.
    const auto times = [](qint64 factor, qint64 bytes) {
        // Testing by division avoids the overflow itself, and bytes > 0 comes first so that
        // nothing is divided by zero. A negative count is taken as 0.
        return bytes > 0 && factor > std::numeric_limits<qint64>::max() / bytes ? std::numeric_limits<qint64>::max()
                                                                                : factor * qMax<qint64>(0, bytes);
    };
    // With the defaults, 1,300,000 bytes carried allow 400 times that, 520,000,000; 40,000,000
    // allow 20 times, 800,000,000, which is past the flat cap.
    return qMax(qMax(maxSurplusBytes, qMin(times(flatSurplusPerByte, carried), flatSurplusCap())),
                times(surplusPerByte, carried));
}

qint64 CoursewareLimits::unpackReserve(qint64 diskBytes) const
{
    const qint64 disk = qMax<qint64>(0, diskBytes);
    // Capped at 100 so that the share can't exceed the disk.
    const qint64 percent = qMin(reservePercent, WholeDiskPercent);
    // The share to the byte, without passing 64 bits on the largest disks.
    const qint64 share = disk / WholeDiskPercent * percent + disk % WholeDiskPercent * percent / WholeDiskPercent;
    // With the defaults, a 10 GB disk keeps its 5 percent, 500 MB, and a 1 TB disk keeps 1 GiB.
    return qMin(reserveBytes, share);
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
