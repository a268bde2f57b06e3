#pragma once

#include "ObjectStorageClient.h"

#include <QUrl>

// Our own object-storage client: one signed PUT Object over HTTPS, the file
// streamed from disk. Bucket addressing is virtual-hosted
// (https://<bucket>.<endpoint host>/<key>), or path-style
// (https://<endpoint host>/<bucket>/<key>) when the endpoint is an IP address.
// TLS verification stays on. The service's answer is kept up to
// ReplyLimits::UploadAnswerBytes. A put goes on as long as it keeps the
// client settings' pace, however slow the line; once the line carried the
// whole file, the service's answer may take as long as the file would at
// that pace (a proxy that took it at once may pass it on slowly).
class OssPutClient : public ObjectStorageClient
{
public:
    // A put that moves no data for `idleTimeoutMs` (or for its answer's
    // allowance, once the file is carried), moves slower than its pace or
    // runs past its backstop is given up.
    explicit OssPutClient(int idleTimeoutMs);

    PutObjectOutcome putObject(const QString &endpoint, const ObjectStorageCredentials &credentials,
                               const QString &bucket, const QString &key, const QString &filePath) override;

    // The address a put goes to; an invalid URL when the endpoint is unusable.
    static QUrl objectUrl(const QString &endpoint, const QString &bucket, const QString &key);

private:
    int m_idleTimeoutMs;
};
