#pragma once

#include <QString>

// Temporary credentials for one put.
struct ObjectStorageCredentials
{
    QString accessKeyId;
    QString accessKeySecret;
    QString securityToken;
};

// What a put ended with; on failure the service's error fields (or the
// network layer's, when no answer came).
struct PutObjectOutcome
{
    bool stored = false;
    QString host;
    QString code;
    QString message;
    QString requestId;
};

// The one thing the upload needs of the object-storage service: put a local
// file under a key into a bucket. Kept this small so that a vendor SDK can
// stand in for our own HTTP client.
class ObjectStorageClient
{
public:
    virtual ~ObjectStorageClient();

    // Blocks until the put has ended. `endpoint` is "https://<host>".
    virtual PutObjectOutcome putObject(const QString &endpoint, const ObjectStorageCredentials &credentials,
                                       const QString &bucket, const QString &key, const QString &filePath) = 0;
};
