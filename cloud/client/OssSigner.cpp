/*
 * Builds the texts a signed request needs: the date, the string to sign and the Authorization
 * value made from it; the caller must send the same date, content type and token that it passed in
 * here.
 */
#include "OssSigner.h"

#include <QLocale>
#include <QMessageAuthenticationCode>

namespace OssSigner {

QByteArray stringToSign(const QByteArray &verb, const QByteArray &contentMd5, const QByteArray &contentType,
                        const QByteArray &date, const QString &securityToken, const QString &bucket, const QString &key)
{
    QByteArray text = verb + '\n' + contentMd5 + '\n' + contentType + '\n' + date + '\n';
    // Without a token the whole line is left out, not added with an empty value.
    if (!securityToken.isEmpty())
        text += "x-oss-security-token:" + securityToken.toUtf8() + '\n';
    text += '/' + bucket.toUtf8() + '/' + key.toUtf8();
    return text;
}

QByteArray authorization(const QString &accessKeyId, const QString &accessKeySecret, const QByteArray &stringToSign)
{
    const QByteArray signature =
        QMessageAuthenticationCode::hash(stringToSign, accessKeySecret.toUtf8(), QCryptographicHash::Sha1);
    return "OSS " + accessKeyId.toUtf8() + ':' + signature.toBase64();
}

QByteArray httpDate(const QDateTime &moment)
{
    // The C locale keeps day and month names English on every system; GMT is literal text, hence
    // the conversion to UTC first.
    return QLocale::c().toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace OssSigner
