/*
 * Builds the settings in layers: load starts from defaults, lets the settings file and then the
 * environment replace single values, and last trims the base addresses. The two override helpers
 * leave a value alone when neither source names it, so a partial file or none at all is enough.
 * Nothing is cached: each call of load reads the sources again, and a copy handed out earlier does
 * not change.
 */
#include "ClientSettings.h"

#include "ReplyLimits.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A base address is joined to paths that start with "/": drop trailing slashes
// so that exactly one separates them.
QString withoutTrailingSlash(QString url)
{
    // A loop, since there may be several: "host//" becomes "host".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

// The environment is looked at last and so wins. A variable that is set but empty counts as set
// and clears the text. `file` is null when there is no settings file.
void overrideText(QString &value, const QSettings *file, const char *fileKey, const char *envName)
{
    if (file && file->contains(QLatin1String(fileKey)))
        value = file->value(QLatin1String(fileKey)).toString();
    if (qEnvironmentVariableIsSet(envName))
        value = qEnvironmentVariable(envName);
}

// The source is chosen before the text is parsed: with 5000 in the file and "abc" in the
// environment, the value stays at its default. Zero, negative numbers and numbers too large for an
// int also leave it unchanged, so a limit cannot be switched off with 0.
void overrideNumber(int &value, const QSettings *file, const char *fileKey, const char *envName)
{
    QString text;
    overrideText(text, file, fileKey, envName);
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && number > 0)
        value = number;
}

} // namespace

ClientSettings ClientSettings::defaults()
{
    ClientSettings settings;
    settings.cloudBaseUrl = QStringLiteral("https://cloud.bralen.com");
    settings.conversionBaseUrl = QStringLiteral("http://convert.bralen.com:62138");
    settings.updateBaseUrl = QStringLiteral("https://update.bralen.com");
    settings.objectStorageDomain = QStringLiteral("aliyuncs.com");
    settings.credentialsKey = QStringLiteral("8FA1391AABA0D0EF");
    // Time-outs are in milliseconds: 30 seconds, five minutes and one minute.
    settings.requestTimeoutMs = 30000;
    settings.conversionTimeoutMs = 300000;
    settings.idleTimeoutMs = 60000;
    settings.minBytesPerSecond = ReplyLimits::DefaultPace.minBytesPerSecond;
    settings.minRateWindowMs = ReplyLimits::DefaultPace.windowMs;
    settings.backstopMs = int(ReplyLimits::DefaultPace.backstopMs);
    settings.maxReplyBytes = int(ReplyLimits::DefaultBodyBytes);
    // 64 << 10 is 65536 bytes.
    settings.maxHeaderBytes = 64 << 10;
    settings.maxMemoryDownloadBytes = int(ReplyLimits::MaxBodyInMemory);
    return settings;
}

QString ClientSettings::settingsFilePath()
{
    // The path is taken as it stands, even if no such file exists; load then goes on without a
    // file.
    if (qEnvironmentVariableIsSet("TAVLO_CLIENT_SETTINGS"))
        return qEnvironmentVariable("TAVLO_CLIENT_SETTINGS");
    // This folder depends on the organisation and application names, so they must be set before
    // the first load.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/servers.ini");
}

ClientSettings ClientSettings::load()
{
    ClientSettings settings = defaults();
    const QString path = settingsFilePath();
    // Stays null without a file, which the override helpers test for; otherwise the settings
    // object lives until load returns.
    QScopedPointer<QSettings> file;
    if (QFileInfo::exists(path))
        file.reset(new QSettings(path, QSettings::IniFormat));
    overrideText(settings.cloudBaseUrl, file.data(), "cloud/baseUrl", "TAVLO_CLOUD_BASE_URL");
    overrideText(settings.conversionBaseUrl, file.data(), "conversion/baseUrl", "TAVLO_CONVERSION_BASE_URL");
    overrideText(settings.updateBaseUrl, file.data(), "update/baseUrl", "TAVLO_UPDATE_BASE_URL");
    overrideText(settings.objectStorageDomain, file.data(), "objectStorage/domain", "TAVLO_OSS_DOMAIN");
    overrideText(settings.credentialsKey, file.data(), "objectStorage/credentialsKey", "TAVLO_OSS_CREDENTIALS_KEY");
    overrideNumber(settings.requestTimeoutMs, file.data(), "timeouts/requestMs", "TAVLO_REQUEST_TIMEOUT_MS");
    overrideNumber(settings.conversionTimeoutMs, file.data(), "timeouts/conversionMs", "TAVLO_CONVERSION_TIMEOUT_MS");
    overrideNumber(settings.idleTimeoutMs, file.data(), "timeouts/idleMs", "TAVLO_IDLE_TIMEOUT_MS");
    overrideNumber(settings.minBytesPerSecond, file.data(), "timeouts/minBytesPerSecond", "TAVLO_MIN_BYTES_PER_SECOND");
    overrideNumber(settings.minRateWindowMs, file.data(), "timeouts/minRateWindowMs", "TAVLO_MIN_RATE_WINDOW_MS");
    overrideNumber(settings.backstopMs, file.data(), "timeouts/backstopMs", "TAVLO_BACKSTOP_MS");
    overrideNumber(settings.maxReplyBytes, file.data(), "limits/replyBytes", "TAVLO_MAX_REPLY_BYTES");
    overrideNumber(settings.maxHeaderBytes, file.data(), "limits/headerBytes", "TAVLO_MAX_HEADER_BYTES");
    overrideNumber(settings.maxMemoryDownloadBytes, file.data(), "limits/memoryDownloadBytes",
                   "TAVLO_MAX_MEMORY_DOWNLOAD_BYTES");
    // Trimmed after the overrides, so that addresses from the file or the environment lose their
    // slashes too.
    settings.cloudBaseUrl = withoutTrailingSlash(settings.cloudBaseUrl);
    settings.conversionBaseUrl = withoutTrailingSlash(settings.conversionBaseUrl);
    settings.updateBaseUrl = withoutTrailingSlash(settings.updateBaseUrl);
    return settings;
}
