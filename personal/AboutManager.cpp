/*
 * Carries an update from the version check to the started installer. getLatestInstaller() keeps
 * the server's address and a checked target path, download() fetches the bytes from that address
 * and writes them to that path, and install() opens the written file. The steps are linked through
 * m_downloadUrl, m_installerPath and m_downloadedPath, while m_downloadState tells the dialogs how
 * far things are and gates install(). A check has to succeed before download() has anything to
 * fetch.
 */
#include "AboutManager.h"

#include "DownloadReq.h"
#include "Global.h"
#include "HttpReq.h"
#include "LocalTimeZone.h"
#include "PersonalConstants.h"
#include "ReplyMap.h"
#include "ReplyTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

namespace {

// A decimal version code; anything else counts as 0.
qint64 versionNumber(const QString &code)
{
    bool ok = false;
    const qint64 number = code.toLongLong(&ok, 10);
    return ok ? number : 0;
}

// The installer's place from the server's name and style, or "" when the name
// is not one plain file name or the style not a known package suffix.
QString installerPath(const QString &fileName, const QString &fileStyle)
{
    // Refusing a leading dot and both kinds of slash keeps the target directly inside the install
    // folder; a name such as ".." fails here too.
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')))
        return QString();
    if (!PersonalConstants::installerStyles().contains(fileStyle))
        return QString();
    // The three texts go in with one arg() call, so a "%1" inside the server's name is not taken
    // for a placeholder.
    return QStringLiteral("%1/%2.%3").arg(Global::instance()->installPackDir(), fileName, fileStyle);
}

// Writes the installer whole or not at all.
bool writeInstaller(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    // The bytes go to a temporary file that commit() renames to the target, so a failed write
    // leaves an earlier installer at this path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

// The tasks object is built from m_downloadReq, so that member must stay declared before
// m_downloadTasks.
AboutManager::AboutManager(QObject *parent)
    : QObject(parent)
    , m_downloadState(QStringLiteral("normal"))
    , m_downloadReq(new DownloadReq(this))
    , m_downloadTasks(m_downloadReq)
{
}

AboutManager::~AboutManager()
{
    // This must happen here: the downloader is a child object, which the QObject destructor
    // deletes after this body has run.
    m_downloadTasks.endAll();
}

void AboutManager::setVersionName(const QString &versionName)
{
    m_versionName = versionName;
    emit versionNameChanged();
}

void AboutManager::setDescription(const QString &description)
{
    m_description = description;
    emit descriptionChanged();
}

void AboutManager::setDownloadState(const QString &downloadState)
{
    m_downloadState = downloadState;
    emit downloadStateChanged();
}

void AboutManager::setDownloadProgress(int downloadProgress)
{
    m_downloadProgress = downloadProgress;
    emit downloadProgressChanged();
}

void AboutManager::getLatestInstaller()
{
    runReplyTask(
        this, [] { return HttpReq::instance()->getLatestInstaller(); },
        [this](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
            const auto text = [&data](const char *key) { return data.value(QLatin1String(key)).toString(); };
            setVersionName(text("versionName"));
            m_latestVersionCode = text("versionCode");
            setDescription(text("description"));
            m_downloadUrl = text("downloadUrl");
            m_installerPath = installerPath(text("fileName"), text("fileStyle"));
            // Compared as numbers, so "10" is newer than "9". Two unreadable codes give 0 > 0,
            // which reports no update.
            emit getLatestInstallerSuccess(versionNumber(m_latestVersionCode) >
                                           versionNumber(Global::instance()->versionCode()));
        });
}

void AboutManager::download()
{
    // Counted before the check below, so even a refused download makes the result of an earlier
    // one stale.
    const quint64 run = ++m_downloadRun;
    setDownloadState(QStringLiteral("downloading"));
    setDownloadProgress(0);
    if (QUrl(m_downloadUrl).scheme() != QLatin1String("https") || m_installerPath.isEmpty()) {
        setDownloadState(QStringLiteral("error"));
        return;
    }
    // Without this, each further download would add another connection and onProgress() would run
    // several times per signal.
    disconnect(m_progress);
    m_progress = connect(m_downloadReq, &DownloadReq::downloadProgress, this, &AboutManager::onProgress);

    // The task works on copies, since another check may replace the address and the path while the
    // transfer runs.
    DownloadReq *downloader = m_downloadReq;
    const QString url = m_downloadUrl;
    const QString target = m_installerPath;
    m_downloadTasks.add(runReplyTask(
        this,
        [downloader, url] {
            downloader->cancelFile();
            return downloader->downloadFile(url);
        },
        [this, run, target](const QVariantMap &reply) {
            if (run != m_downloadRun)
                return;
            const QString state = reply.value(QStringLiteral("state")).toString();
            // This state is not shown as a failure: the dialog returns to its starting state and
            // nothing is written.
            if (state == QLatin1String("3")) {
                setDownloadState(QStringLiteral("normal"));
                setDownloadProgress(0);
            } else if (!ReplyMap::isSuccess(reply) ||
                       !writeInstaller(target, reply.value(QStringLiteral("data")).toByteArray())) {
                setDownloadState(QStringLiteral("error"));
            } else {
                m_downloadedPath = target;
                setDownloadState(QStringLiteral("success"));
            }
        }));
}

// The percentage is cut, not rounded: 999 of 1000 bytes give 99. The bound holds it at 100 should
// more arrive than announced.
void AboutManager::onProgress(qint64 received, qint64 total)
{
    setDownloadState(QStringLiteral("downloading"));
    // Without a known total there is no percentage: the bar stays where it is.
    if (total > 0)
        setDownloadProgress(qBound(0, int(float(received) / float(total) * 100.0f), 100));
}

void AboutManager::cancel()
{
    // The state is not changed here; that happens when the download task's reply arrives.
    m_downloadReq->cancelFile();
}

void AboutManager::install()
{
    if (m_downloadState != QLatin1String("success") || m_downloadedPath.isEmpty())
        return;
    if (!QFileInfo(m_downloadedPath).isFile()) {
        setDownloadState(QStringLiteral("error"));
        return;
    }
    QProcess opener;
    opener.setProcessEnvironment(LocalTimeZone::programEnvironment());
    opener.start(QStringLiteral("xdg-open"), {m_downloadedPath});
    // Destroying a QProcess kills a program that is still running, so the opener gets time to pass
    // the file on before this function returns.
    opener.waitForFinished(PersonalConstants::openerWaitMs);
    QCoreApplication::exit(0);
}
