#pragma once

#include <QString>

// The decrypted "ossOptions" of an upload check: short-lived credentials and
// where to put the file. Members that are missing or not strings read as "".
struct UploadCredentials
{
    QString accessKeyId;
    QString accessKeySecret;
    QString region;
    QString host;
    QString bucketName;
    QString securityToken;
    QString dir;

    // A text that is not a JSON object gives empty members.
    static UploadCredentials fromJson(const QString &text);
};
