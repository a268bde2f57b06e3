#pragma once

#include "DownloadTasks.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantMap>

class DownloadReq;

// Behind the about and update dialogs: asks the update server for the newest
// version, downloads its installer over HTTPS into the install-package folder
// and hands the installer this run downloaded to the desktop's opener.
class AboutManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString versionName READ versionName WRITE setVersionName NOTIFY versionNameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    // "normal", "downloading", "success" or "error".
    Q_PROPERTY(QString downloadState READ downloadState WRITE setDownloadState NOTIFY downloadStateChanged)
    // Percentage of the running download, 0 to 100.
    Q_PROPERTY(int downloadProgress READ downloadProgress WRITE setDownloadProgress NOTIFY downloadProgressChanged)

public:
    explicit AboutManager(QObject *parent = nullptr);
    // Ends a running download first: its task uses the downloader.
    ~AboutManager() override;

    QString versionName() const { return m_versionName; }
    QString description() const { return m_description; }
    QString downloadState() const { return m_downloadState; }
    int downloadProgress() const { return m_downloadProgress; }

    // Each setter emits its signal on every call, also with an unchanged value.
    void setVersionName(const QString &versionName);
    void setDescription(const QString &description);
    void setDownloadState(const QString &downloadState);
    void setDownloadProgress(int downloadProgress);

    // The update check; emits getLatestInstallerSuccess or error.
    Q_INVOKABLE void getLatestInstaller();
    // Downloads the installer the last check named. Only over HTTPS, and only
    // to a plain file name with a known package suffix; otherwise "error"
    // without a request.
    Q_INVOKABLE void download();
    // Ends a running download ("normal" again).
    Q_INVOKABLE void cancel();
    // Starts the installer this run downloaded with the desktop's opener and
    // ends the application; only in "success", and only while the file exists
    // (else "error").
    Q_INVOKABLE void install();

signals:
    void versionNameChanged();
    void descriptionChanged();
    void downloadStateChanged();
    void downloadProgressChanged();
    void error(const QVariantMap &err);
    // True when the server's version is newer than the running one.
    void getLatestInstallerSuccess(bool hasInstaller);

private:
    void onProgress(qint64 received, qint64 total);

    QString m_versionName;
    QString m_description;
    QString m_downloadState;
    int m_downloadProgress = 0;
    QString m_latestVersionCode;
    QString m_downloadUrl;
    QString m_installerPath;  // empty when the server's file name is unsafe
    QString m_downloadedPath; // what this run wrote, the only file install() starts
    DownloadReq *m_downloadReq = nullptr;
    DownloadTasks m_downloadTasks; // pool tasks of downloads that may still run
    QMetaObject::Connection m_progress;
    quint64 m_downloadRun = 0; // results of an earlier download are dropped
};
