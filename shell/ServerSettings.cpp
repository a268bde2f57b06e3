/*
 * Works out the cloud server's address from three sources, each later one overriding the earlier:
 * built-in default, settings file, environment variable.
 */
#include "ServerSettings.h"

#include "ShellConstants.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ServerSettings {

namespace {

QString settingsFile()
{
    if (qEnvironmentVariableIsSet("TAVLO_CLIENT_SETTINGS"))
        return qEnvironmentVariable("TAVLO_CLIENT_SETTINGS");
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/servers.ini");
}

} // namespace

QString cloudBaseUrl()
{
    QString address = ShellConstants::defaultCloudBaseUrl();
    const QString file = settingsFile();
    if (QFileInfo::exists(file)) {
        const QSettings settings(file, QSettings::IniFormat);
        // The default is passed along, so a file without this key leaves the address unchanged.
        address = settings.value(QStringLiteral("cloud/baseUrl"), address).toString();
    }
    if (qEnvironmentVariableIsSet("TAVLO_CLOUD_BASE_URL"))
        address = qEnvironmentVariable("TAVLO_CLOUD_BASE_URL");
    // Paths are joined with their leading slash: exactly one between the two.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace ServerSettings
