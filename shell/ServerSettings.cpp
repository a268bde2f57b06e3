#include "ServerSettings.h"

#include "ShellConstants.h"

#include <QSettings>
#include <QStandardPaths>

namespace ServerSettings {

namespace {

QString withoutTrailingSlashes(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

QString cloudBaseUrl()
{
    const QString fromEnvironment = qEnvironmentVariable("TAVLO_CLOUD_BASE_URL").trimmed();
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSlashes(fromEnvironment);
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/tavlo2/tavlo2.ini");
    const QSettings settings(file, QSettings::IniFormat);
    const QString fromFile = settings.value(QStringLiteral("cloud/baseUrl")).toString().trimmed();
    return withoutTrailingSlashes(fromFile.isEmpty() ? ShellConstants::defaultCloudBaseUrl() : fromFile);
}

} // namespace ServerSettings
