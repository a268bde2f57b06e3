/*
 * Parses the text once and copies the string members by name; there is no error result, so a
 * caller notices bad input only by empty fields.
 */
#include "UploadCredentials.h"

#include <QJsonDocument>
#include <QJsonObject>

UploadCredentials UploadCredentials::fromJson(const QString &text)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    // Numbers are not converted: a dir of 5 reads as empty.
    auto member = [&object](const char *name) { return object.value(QLatin1String(name)).toString(); };
    UploadCredentials credentials;
    credentials.accessKeyId = member("accessKeyId");
    credentials.accessKeySecret = member("accessKeySecret");
    credentials.region = member("region");
    credentials.host = member("host");
    credentials.bucketName = member("bucketName");
    credentials.securityToken = member("securityToken");
    credentials.dir = member("dir");
    return credentials;
}
