/*
 * Keeps one shared object for the token, version and ratio, created under its own lock and handed
 * to every caller.
 */
#include "Global.h"

#include "ShellConstants.h"

#include <QMutexLocker>
#include <QPointer>

Global *Global::instance(QObject *parent)
{
    // Becomes null when the parent deletes the object, so a later call creates a new one.
    static QPointer<Global> shared;
    static QMutex creation;
    QMutexLocker lock(&creation);
    if (!shared)
        shared = new Global(parent);
    return shared;
}

Global::Global(QObject *parent)
    : QObject(parent)
    , m_versionCode(ShellConstants::versionCode())
    , m_versionName(ShellConstants::versionName())
{
}

QString Global::token() const
{
    QMutexLocker lock(&m_tokenLock);
    return m_token;
}

void Global::setToken(const QString &token)
{
    {
        // Released before the signal, since a directly connected slot may call token().
        QMutexLocker lock(&m_tokenLock);
        m_token = token;
    }
    emit tokenChanged();
}

QString Global::versionCode() const
{
    return m_versionCode;
}

QString Global::versionName() const
{
    return m_versionName;
}

double Global::ratio() const
{
    return m_ratio;
}

void Global::setRatio(double ratio)
{
    m_ratio = ratio;
}
