/*
 * Uploads a file in steps that feed each other: the server's check must accept it, the reply's
 * encrypted options are decrypted into credentials, and these supply the place and the keys for
 * the put. Both public uploads share this path and differ only in suffix and resource type. A
 * missing file, a refused check and a failed put all return the same state "2", so a caller can't
 * tell them apart; only the failed put logs its details here.
 */
#include "AlibabaCloudReq.h"

#include "SingleInstance.h"

#include "CredentialCipher.h"
#include "HttpReq.h"
#include "OssPutClient.h"
#include "ReplyMap.h"
#include "UploadCredentials.h"

#include <QDebug>
#include <QFileInfo>
#include <QUuid>

namespace {

QVariantMap failed()
{
    return {{QStringLiteral("state"), QStringLiteral("2")}};
}

} // namespace

AlibabaCloudReq::AlibabaCloudReq(const ClientSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_storage(new OssPutClient(settings.idleTimeoutMs))
{
}

AlibabaCloudReq::~AlibabaCloudReq() = default;

AlibabaCloudReq *AlibabaCloudReq::instance(QObject *parent)
{
    return singleInstance<AlibabaCloudReq>([parent] { return new AlibabaCloudReq(ClientSettings::load(), parent); });
}

QVariantMap AlibabaCloudReq::uploadFile(const QString &filePath)
{
    return upload(filePath, QStringLiteral(".oxlf"), 3);
}

QVariantMap AlibabaCloudReq::uploadFile(const QString &filePath, const int &resourceType)
{
    // The dot stays in the suffix, because the object key appends it without adding one:
    // "lesson.tar.gz" gives ".gz".
    const int dot = filePath.lastIndexOf(QLatin1Char('.'));
    return upload(filePath, dot >= 0 ? filePath.mid(dot) : filePath, resourceType);
}

QVariantMap AlibabaCloudReq::upload(const QString &filePath, const QString &suffix, int resourceType)
{
    const QFileInfo file(filePath);
    // Turns away missing paths and directories before any request is sent.
    if (!file.isFile())
        return failed();

    const QVariantMap check = HttpReq::instance()->fileUploadCheck(file.size(), {suffix}, resourceType);
    if (!ReplyMap::isSuccess(check))
        return failed();

    const QVariantMap data = check.value(QStringLiteral("data")).toMap();
    // The IV comes with the reply, while the key comes from the local settings.
    const UploadCredentials credentials = UploadCredentials::fromJson(
        CredentialCipher::decode(data.value(QStringLiteral("ossOptions")).toString(),
                                 data.value(QStringLiteral("secretIv")).toString(), m_settings.credentialsKey));

    // The bucket is not part of this address; it goes to the put as a separate argument.
    const QString endpoint =
        QStringLiteral("https://") + credentials.region + QLatin1Char('.') + m_settings.objectStorageDomain;
    // A new UUID for each upload keeps two files of the same name, or one file sent twice, from
    // overwriting each other. The local name is not kept, only the suffix.
    const QString objectKey =
        credentials.dir + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;

    const QVariantMap put = ossPutObject(filePath, credentials.accessKeyId, credentials.accessKeySecret, endpoint,
                                         credentials.bucketName, credentials.securityToken, objectKey);
    if (!ReplyMap::isSuccess(put))
        return failed();
    // The returned address is built on the host from the credentials, not on the endpoint used for
    // the put.
    return {{QStringLiteral("state"), QStringLiteral("1")},
            {QStringLiteral("data"), credentials.host + QLatin1Char('/') + objectKey}};
}

QVariantMap AlibabaCloudReq::ossPutObject(const QString &filePath, const QString &accessKeyId,
                                          const QString &accessKeySecret, const QString &endpoint,
                                          const QString &bucketName, const QString &securityToken,
                                          const QString &objectKey)
{
    const PutObjectOutcome outcome =
        m_storage->putObject(endpoint, {accessKeyId, accessKeySecret, securityToken}, bucketName, objectKey, filePath);
    if (outcome.stored)
        return {{QStringLiteral("state"), QStringLiteral("1")}};
    qDebug().noquote() << "PutObject fail"
                       << ",host:" << outcome.host << ",code:" << outcome.code << ",message:" << outcome.message
                       << ",requestId:" << outcome.requestId;
    return failed();
}
