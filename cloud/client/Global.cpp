#include "Global.h"

#include <QStandardPaths>

namespace {

QString appDataPath(const char *name)
{
    return QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                       QLatin1String(name));
}

} // namespace

Global::Global(QObject *parent)
    : QObject(parent)
    , m_versionCode(QStringLiteral("200000"))
    , m_versionName(QStringLiteral("V2.0.1"))
    , m_configFile(appDataPath("config.json"))
    , m_installPackDir(appDataPath("installPack"))
    , m_tempDir(appDataPath("temp"))
{
}

Global *Global::instance(QObject *parent)
{
    static QMutex creation;
    static Global *global = nullptr;
    QMutexLocker lock(&creation);
    if (!global)
        global = new Global(parent);
    return global;
}

QString Global::token() const
{
    QMutexLocker lock(&m_mutex);
    return m_token;
}

void Global::setToken(const QString &token)
{
    {
        QMutexLocker lock(&m_mutex);
        m_token = token;
    }
    emit tokenChanged();
}

QString Global::versionCode() const
{
    QMutexLocker lock(&m_mutex);
    return m_versionCode;
}

void Global::setVersionCode(const QString &code)
{
    {
        QMutexLocker lock(&m_mutex);
        m_versionCode = code;
    }
    emit versionCodeChanged();
}

QString Global::versionName() const
{
    QMutexLocker lock(&m_mutex);
    return m_versionName;
}

void Global::setVersionName(const QString &name)
{
    {
        QMutexLocker lock(&m_mutex);
        m_versionName = name;
    }
    emit versionNameChanged();
}

QRect Global::parentRect() const
{
    QMutexLocker lock(&m_mutex);
    return m_parentRect;
}

void Global::setParentRect(const QRect &rect)
{
    {
        QMutexLocker lock(&m_mutex);
        m_parentRect = rect;
    }
    emit parentRectChanged();
}
