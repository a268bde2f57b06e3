/*
 * Offers four fixed synchronisation intervals and measures or empties the cache folder.
 * getCourseInfo() fills both properties from configuration and disk; setCurSync() changes memory
 * alone until updateSyncTime() stores the choice.
 */
#include "CoursewareSettingManager.h"

#include "Global.h"
#include "PersonalConstants.h"
#include "Utils.h"

namespace {

QVariantMap syncEntry(int minutes, const QString &text)
{
    return {{QLatin1String(PersonalConstants::syncTimeKey), minutes}, {QStringLiteral("text"), text}};
}

} // namespace

// The first entry is also getCourseInfo()'s fallback, so a new order can change the default.
CoursewareSettingManager::CoursewareSettingManager(QObject *parent)
    : QObject(parent)
    , m_syncList{syncEntry(2, tr("每2分钟")), syncEntry(5, tr("每5分钟")), syncEntry(10, tr("每10分钟")),
                 syncEntry(15, tr("每15分钟"))}
{
}

void CoursewareSettingManager::setCurSync(const QVariantMap &curSync)
{
    m_curSync = curSync;
    emit curSyncChanged();
}

void CoursewareSettingManager::setCacheSize(qint64 cacheSize)
{
    m_cacheSize = cacheSize;
    emit cacheSizeChanged();
}

void CoursewareSettingManager::getCourseInfo()
{
    // A missing or non-numeric value converts to 0, which matches no entry and leaves 2 minutes
    // chosen; a stored 10 picks the third entry.
    const int stored = Utils::instance()->readConfig(QLatin1String(PersonalConstants::syncTimeKey)).toInt();
    QVariantMap chosen = m_syncList.first().toMap();
    for (const QVariant &entry : m_syncList) {
        if (entry.toMap().value(QLatin1String(PersonalConstants::syncTimeKey)).toInt() == stored) {
            chosen = entry.toMap();
            break;
        }
    }
    setCurSync(chosen);
    setCacheSize(Utils::instance()->getDirSize(Global::instance()->tempDir()));
}

void CoursewareSettingManager::updateSyncTime()
{
    Utils::instance()->writeConfig(QLatin1String(PersonalConstants::syncTimeKey),
                                   m_curSync.value(QLatin1String(PersonalConstants::syncTimeKey)).toInt());
}

void CoursewareSettingManager::clearCache()
{
    const QString tempDir = Global::instance()->tempDir();
    Utils::instance()->clearDir(tempDir);
    // Measured again instead of set to 0, so that files which could not be removed still count.
    setCacheSize(Utils::instance()->getDirSize(tempDir));
}
