#pragma once

#include "ClientSettings.h"
#include "CloudUrl.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// The plug-in's client of the cloud server (and of the conversion and update
// servers). Every operation is one blocking exchange: it runs on the calling
// pool thread, never on the GUI thread, and returns the reply map (ReplyMap.h).
// Requests carry the login token in the header "token"; a decoded reply with
// state "106" makes the object emit loginOverdue() on the calling thread.
class HttpReq : public QObject
{
    Q_OBJECT

public:
    // The first call creates the object with `parent` (and the settings of
    // ClientSettings::load()); later calls ignore the argument.
    static HttpReq *instance(QObject *parent = nullptr);

    // Emits loginOverdue() when the string form of "state" is "106".
    void filterHandled(const QVariantMap &reply);

    // Cloud space
    QVariantMap page(int pageIndex, int pageSize, const QString &search, const QString &parentId, int resourceType,
                     const QString &isFolder);
    QVariantMap addPlatformResources(const QString &resourceName, const QString &isFolder, const QString &parentId,
                                     int uploadChannel, int resourceType, const QString &filePath, qint64 fileSize);
    QVariantMap downloadResource(const QString &id);
    QVariantMap updateResourceName(const QString &id, const QString &resourceName);
    QVariantMap moveResource(const QStringList &ids, const QString &parentId);
    QVariantMap delPlatformResources(const QStringList &ids);
    QVariantMap addWhiteBoardShareResources(const QString &id, const QString &telephone);
    QVariantMap shareResource(const QString &id, int resType, bool withPassword, int timeScope);
    // The size is 64-bit so files of 2 GiB and more are stated exactly.
    // Invokable like the rest of the personal centre's set, which offers it too.
    Q_INVOKABLE QVariantMap fileUploadCheck(qint64 totalFileSize, const QStringList &fileSuffixes, int resourceType);
    QVariantMap bulkImportResource(const QVariantMap &folderTree);
    QVariantMap recycleList(int pageSize, int pageIndex);
    QVariantMap restore(const QStringList &ids);
    QVariantMap permanentDelFiles(const QStringList &ids);
    QVariantMap addWhiteBoardPlatformResourcesTranscript(const QString &id);
    QVariantMap updateResourceType(const QString &id);
    QVariantMap loseSightOf(const QString &id);

    // Document conversion: posts a PowerPoint file, stores the courseware that
    // comes back as a new file in Global::tempDir(); "data" is its path.
    QVariantMap recvPPT(const QString &filePath);

    // Personal centre
    Q_INVOKABLE QVariantMap getLatestInstaller();
    Q_INVOKABLE QVariantMap getSessionUserByToken();
    Q_INVOKABLE QVariantMap getUserInfo(const QString &telephone);
    Q_INVOKABLE QVariantMap getDictPhaseList();
    Q_INVOKABLE QVariantMap getSubjects(const QString &parentId);
    Q_INVOKABLE QVariantMap updateUserAndDict(const QString &userName, const QString &userIconPath,
                                              const QVariantList &relateDtoList);
    Q_INVOKABLE QVariantMap exitLogin();

signals:
    void loginOverdue();

private:
    using QueryItems = CloudUrl::QueryItems;

    // One exchange with the cloud or update server.
    struct ApiRequest
    {
        enum class Body { None, Json, Multipart };
        QByteArray verb = "GET";
        QUrl url;
        Body body = Body::None;
        QByteArray json;                                // Body::Json
        QList<QPair<QByteArray, QByteArray>> formParts; // Body::Multipart: name, value
        bool jsonContentType = false;                   // Content-Type without a body
        bool withToken = true;
        bool filtered = true;
    };

    explicit HttpReq(const ClientSettings &settings, QObject *parent);

    QVariantMap exchange(const ApiRequest &request);
    QVariantMap postJson(const char *path, const QByteArray &json, const QByteArray &verb = "POST");
    QVariantMap postForm(const char *path, const QList<QPair<QByteArray, QByteArray>> &parts,
                         const QByteArray &verb = "POST");
    QVariantMap get(const QUrl &url);

    QUrl cloudUrl(const char *path, const QueryItems &query = {}) const;

    const ClientSettings m_settings;
};
