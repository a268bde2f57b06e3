#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// Behind the courseware page of the settings dialog: the automatic
// synchronisation interval kept in the configuration file, and the size and
// clearing of the local courseware cache (Global::tempDir()). Everything runs
// on the GUI thread.
class CoursewareSettingManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList syncList READ syncList CONSTANT)
    Q_PROPERTY(QVariantMap curSync READ curSync WRITE setCurSync NOTIFY curSyncChanged)
    Q_PROPERTY(qint64 cacheSize READ cacheSize WRITE setCacheSize NOTIFY cacheSizeChanged)

public:
    explicit CoursewareSettingManager(QObject *parent = nullptr);

    // The offered intervals: maps of "syncTime" (minutes) and "text".
    QVariantList syncList() const { return m_syncList; }
    QVariantMap curSync() const { return m_curSync; }
    qint64 cacheSize() const { return m_cacheSize; }

    // Each setter emits its signal on every call, also with an unchanged value.
    Q_INVOKABLE void setCurSync(const QVariantMap &curSync);
    Q_INVOKABLE void setCacheSize(qint64 cacheSize);

    // Chooses curSync from the stored interval (the first entry when none
    // matches) and measures the cache.
    Q_INVOKABLE void getCourseInfo();
    // Stores curSync's interval.
    Q_INVOKABLE void updateSyncTime();
    // Removes the cache folder and measures it again.
    Q_INVOKABLE void clearCache();

signals:
    void curSyncChanged();
    void cacheSizeChanged();

private:
    const QVariantList m_syncList;
    QVariantMap m_curSync;
    qint64 m_cacheSize = 0;
};
