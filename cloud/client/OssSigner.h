#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Header signature of the object-storage service's REST interface:
//   Authorization: OSS <AccessKeyId>:<base64(HMAC-SHA1(secret, StringToSign))>
//   StringToSign = VERB \n Content-MD5 \n Content-Type \n Date \n
//                  [x-oss-security-token:<token> \n] /<bucket>/<key>
// Pure functions, so they can be checked against fixed inputs.
namespace OssSigner {

QByteArray stringToSign(const QByteArray &verb, const QByteArray &contentMd5, const QByteArray &contentType,
                        const QByteArray &date, const QString &securityToken, const QString &bucket,
                        const QString &key);

QByteArray authorization(const QString &accessKeyId, const QString &accessKeySecret, const QByteArray &stringToSign);

// RFC 1123 date in GMT, as the Date header carries it.
QByteArray httpDate(const QDateTime &moment);

} // namespace OssSigner
