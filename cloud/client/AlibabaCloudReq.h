#pragma once

#include "ClientSettings.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

class ObjectStorageClient;

// Puts one local file into the object storage the cloud server assigns: asks
// the server (upload check) for encrypted short-lived credentials, decrypts
// them with the credentials key, puts the file, and returns {"state": "1",
// "data": address} or {"state": "2"}. Blocking; pool threads only. Neither
// the credentials nor the key are ever logged.
class AlibabaCloudReq : public QObject
{
    Q_OBJECT

public:
    // The first call creates the object with `parent`; later calls ignore it.
    // Safe against two first calls at the same time.
    static AlibabaCloudReq *instance(QObject *parent = nullptr);
    ~AlibabaCloudReq() override;

    // A courseware file: suffix ".oxlf", resource type 3.
    QVariantMap uploadFile(const QString &filePath);
    // Any file under `resourceType`; the suffix is the path from its last ".".
    Q_INVOKABLE QVariantMap uploadFile(const QString &filePath, const int &resourceType);

    // One put; {"state": "1"} or {"state": "2"} with one log line.
    QVariantMap ossPutObject(const QString &filePath, const QString &accessKeyId, const QString &accessKeySecret,
                             const QString &endpoint, const QString &bucketName, const QString &securityToken,
                             const QString &objectKey);

private:
    AlibabaCloudReq(const ClientSettings &settings, QObject *parent);

    QVariantMap upload(const QString &filePath, const QString &suffix, int resourceType);

    const ClientSettings m_settings;
    const std::unique_ptr<ObjectStorageClient> m_storage;
};
