/*
 * Holds the values that the GUI thread and pool threads share, behind one mutex. The public
 * getters and setters pass through read() and write(), which copy a field under the lock, while
 * the folder paths are const and need none.
 */
#include "Global.h"

#include "SingleInstance.h"

#include <QStandardPaths>

namespace {

QString appDataPath(const char *name)
{
    // Both values go into one arg() call, so a "%2" inside the folder's path is not taken for a
    // placeholder.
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
    return singleInstance<Global>([parent] { return new Global(parent); });
}

template <typename Value> Value Global::read(const Value &field) const
{
    QMutexLocker lock(&m_mutex);
    // The copy is made before the lock's destructor runs.
    return field;
}

template <typename Value> void Global::write(Value &field, const Value &value, void (Global::*changed)())
{
    {
        QMutexLocker lock(&m_mutex);
        field = value;
    }
    // Emitted after the inner block has released the mutex, which is not recursive: a directly
    // connected slot that calls a getter would otherwise deadlock.
    emit(this->*changed)();
}

QString Global::token() const
{
    return read(m_token);
}

void Global::setToken(const QString &token)
{
    write(m_token, token, &Global::tokenChanged);
}

QString Global::versionCode() const
{
    return read(m_versionCode);
}

void Global::setVersionCode(const QString &code)
{
    write(m_versionCode, code, &Global::versionCodeChanged);
}

QString Global::versionName() const
{
    return read(m_versionName);
}

void Global::setVersionName(const QString &name)
{
    write(m_versionName, name, &Global::versionNameChanged);
}

QRect Global::parentRect() const
{
    return read(m_parentRect);
}

void Global::setParentRect(const QRect &rect)
{
    write(m_parentRect, rect, &Global::parentRectChanged);
}
