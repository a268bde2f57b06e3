// The cloud space's operations on the cloud server.
#include "HttpReq.h"

#include "CloudPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray indented(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// For the operations whose body is a bare array, with no object around it.
QByteArray indented(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

// The numbers travel as decimal text in the query, so pageIndex 2 is sent as "2"; isFolder is text
// already and is passed on unchanged.
QVariantMap HttpReq::page(int pageIndex, int pageSize, const QString &search, const QString &parentId, int resourceType,
                          const QString &isFolder)
{
    return get(cloudUrl(CloudPaths::page, {{QStringLiteral("pageIndex"), QString::number(pageIndex)},
                                           {QStringLiteral("pageSize"), QString::number(pageSize)},
                                           {QStringLiteral("search"), search},
                                           {QStringLiteral("parentId"), parentId},
                                           {QStringLiteral("resourceType"), QString::number(resourceType)},
                                           {QStringLiteral("isFolder"), isFolder}}));
}

// Sends a record about the file, not its content: filePath is only a string in the body. The
// suffix is stated as ".oxlf" for every entry, whatever resourceName or filePath end in. A
// fileSize up to 2^53 is exact as a JSON number.
QVariantMap HttpReq::addPlatformResources(const QString &resourceName, const QString &isFolder, const QString &parentId,
                                          int uploadChannel, int resourceType, const QString &filePath, qint64 fileSize)
{
    const QJsonObject body{
        {QStringLiteral("resourceName"), resourceName}, {QStringLiteral("isFolder"), isFolder},
        {QStringLiteral("parentId"), parentId},         {QStringLiteral("uploadChannel"), uploadChannel},
        {QStringLiteral("resourceType"), resourceType}, {QStringLiteral("filePath"), filePath},
        {QStringLiteral("fileSize"), fileSize},         {QStringLiteral("fileSuffix"), QStringLiteral(".oxlf")}};
    return postJson(CloudPaths::addPlatformResources, indented(body));
}

// Gives back the server's decoded JSON reply; no file is written here.
QVariantMap HttpReq::downloadResource(const QString &id)
{
    return postJson(CloudPaths::downloadResource, indented(QJsonObject{{QStringLiteral("id"), id}}));
}

QVariantMap HttpReq::updateResourceName(const QString &id, const QString &resourceName)
{
    return postJson(CloudPaths::updateResourceName,
                    indented(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("resourceName"), resourceName}}));
}

// All ids go to the same parentId in one request. An empty list is not caught here: it is sent as
// an empty "ids" array.
QVariantMap HttpReq::moveResource(const QStringList &ids, const QString &parentId)
{
    return postJson(CloudPaths::moveResource,
                    indented(QJsonObject{{QStringLiteral("ids"), QJsonArray::fromStringList(ids)},
                                         {QStringLiteral("parentId"), parentId}}));
}

// The ids travel in the JSON body of the DELETE, not in its address.
QVariantMap HttpReq::delPlatformResources(const QStringList &ids)
{
    return postJson(CloudPaths::delPlatformResources,
                    indented(QJsonObject{{QStringLiteral("ids"), QJsonArray::fromStringList(ids)}}), "DELETE");
}

QVariantMap HttpReq::addWhiteBoardShareResources(const QString &id, const QString &telephone)
{
    return postJson(CloudPaths::addWhiteBoardShareResources,
                    indented(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("telephone"), telephone}}));
}

// The password choice is coded in algorithmType: true sends "2", false sends "1". timeScope is
// passed on without a range check.
QVariantMap HttpReq::shareResource(const QString &id, int resType, bool withPassword, int timeScope)
{
    return get(cloudUrl(CloudPaths::shareResource,
                        {{QStringLiteral("id"), id},
                         {QStringLiteral("resType"), QString::number(resType)},
                         {QStringLiteral("algorithmType"), withPassword ? QStringLiteral("2") : QStringLiteral("1")},
                         {QStringLiteral("timeScope"), QString::number(timeScope)}}));
}

QVariantMap HttpReq::fileUploadCheck(qint64 totalFileSize, const QStringList &fileSuffixes, int resourceType)
{
    // The key "fileSuffixArry" is part of the request as spelled; changing it here alone would
    // send the server a different field. A total of 3 GiB, 3221225472, goes beyond a 32-bit int
    // but fits the qint64.
    const QJsonObject body{{QStringLiteral("totalFileSize"), totalFileSize},
                           {QStringLiteral("fileSuffixArry"), QJsonArray::fromStringList(fileSuffixes)},
                           {QStringLiteral("resourceType"), resourceType}};
    return postJson(CloudPaths::fileUploadCheck, indented(body));
}

// Nested maps and lists in folderTree become JSON objects and arrays, so the whole tree goes out
// in one request.
QVariantMap HttpReq::bulkImportResource(const QVariantMap &folderTree)
{
    return postJson(CloudPaths::bulkImportResource, indented(QJsonObject::fromVariantMap(folderTree)));
}

QVariantMap HttpReq::recycleList(int pageSize, int pageIndex)
{
    ApiRequest api;
    api.url = cloudUrl(CloudPaths::recycleList);
    // Paging goes into the path here, not the query, with the size before the index:
    // recycleList(20, 3) ends in "/20/3". The parameters stand in the reverse order of page(), and
    // swapping two ints would compile unnoticed.
    api.url.setPath(api.url.path() + QLatin1Char('/') + QString::number(pageSize) + QLatin1Char('/') +
                    QString::number(pageIndex));
    // A GET without a body that still states the JSON content type.
    api.jsonContentType = true;
    return exchange(api);
}

// The body is the bare array, such as ["a", "b"], unlike moveResource(), which wraps its list in
// an object under "ids".
QVariantMap HttpReq::restore(const QStringList &ids)
{
    return postJson(CloudPaths::restore, indented(QJsonArray::fromStringList(ids)), "PUT");
}

// Same bare array as restore(); only the path and the verb differ.
QVariantMap HttpReq::permanentDelFiles(const QStringList &ids)
{
    return postJson(CloudPaths::permanentDelFiles, indented(QJsonArray::fromStringList(ids)), "DELETE");
}

// This and the next two operations send the id as a single UTF-8 form field instead of JSON.
QVariantMap HttpReq::addWhiteBoardPlatformResourcesTranscript(const QString &id)
{
    return postForm(CloudPaths::addWhiteBoardPlatformResourcesTranscript, {{"id", id.toUtf8()}});
}

QVariantMap HttpReq::updateResourceType(const QString &id)
{
    return postForm(CloudPaths::updateResourceType, {{"id", id.toUtf8()}});
}

// The one form request here that replaces the default POST, with DELETE.
QVariantMap HttpReq::loseSightOf(const QString &id)
{
    return postForm(CloudPaths::loseSightOf, {{"id", id.toUtf8()}}, "DELETE");
}
