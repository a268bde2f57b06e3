/*
 * Stores one local file as an object with a single signed HTTPS PUT and reports the result as a
 * PutObjectOutcome. putObject builds the address, opens the file, signs the request and blocks the
 * calling thread until the wait for the reply ends; the helpers pick the content type, parse the
 * service's error body and fill in failures. Date, content type and token go into both the
 * signature and the headers, so the two places must stay in step.
 */
#include "OssPutClient.h"

#include "CheckedNetworkAccess.h"
#include "OssSigner.h"
#include "ReplyWaiter.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QXmlStreamReader>

namespace {

QByteArray contentTypeFor(const QString &key)
{
    // MatchExtension goes by the name alone, so the key need not exist as a file on this machine.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(key, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QByteArray("application/octet-stream") : type.name().toLatin1();
}

// The service's error document: <Error><Code/><Message/><RequestId/><HostId/></Error>.
void readErrorDocument(const QByteArray &body, PutObjectOutcome &outcome)
{
    QXmlStreamReader xml(body);
    // A body that is no XML ends the loop at once and leaves the outcome as the caller filled it.
    while (xml.readNextStartElement()) {
        // Stepping into the root makes the next call return its first child; reading the root's
        // text here would swallow all the fields.
        if (xml.name() == QLatin1String("Error"))
            continue;
        const QString name = xml.name().toString();
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (name == QLatin1String("Code"))
            outcome.code = text;
        else if (name == QLatin1String("Message"))
            outcome.message = text;
        else if (name == QLatin1String("RequestId"))
            outcome.requestId = text;
        else if (name == QLatin1String("HostId"))
            outcome.host = text;
    }
}

PutObjectOutcome failure(const QString &host, const QString &code, const QString &message)
{
    PutObjectOutcome outcome;
    outcome.host = host;
    outcome.code = code;
    outcome.message = message;
    return outcome;
}

} // namespace

OssPutClient::OssPutClient(int idleTimeoutMs)
    : m_idleTimeoutMs(idleTimeoutMs)
{
}

QUrl OssPutClient::objectUrl(const QString &endpoint, const QString &bucket, const QString &key)
{
    const QUrl base(endpoint, QUrl::StrictMode);
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty() || bucket.isEmpty() ||
        key.isEmpty())
        return QUrl();
    QUrl url = base;
    // A bucket name cannot be put in front of an IP address, so there it goes into the path:
    // bucket b and key k give the path /k on a named host but /b/k on an IP address.
    if (QHostAddress(base.host()).isNull()) {
        url.setHost(bucket + QLatin1Char('.') + base.host());
        url.setPath(QLatin1Char('/') + key);
    } else {
        url.setPath(QLatin1Char('/') + bucket + QLatin1Char('/') + key);
    }
    return url.isValid() ? url : QUrl();
}

PutObjectOutcome OssPutClient::putObject(const QString &endpoint, const ObjectStorageCredentials &credentials,
                                         const QString &bucket, const QString &key, const QString &filePath)
{
    const QUrl url = objectUrl(endpoint, bucket, key);
    if (!url.isValid())
        return failure(QString(), QStringLiteral("InvalidArgument"),
                       QStringLiteral("no usable endpoint, bucket or object key"));

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return failure(url.host(), QStringLiteral("FileNotReadable"), file.errorString());

    const QByteArray contentType = contentTypeFor(key);
    const QByteArray date = OssSigner::httpDate(QDateTime::currentDateTimeUtc());
    const QByteArray toSign =
        OssSigner::stringToSign("PUT", QByteArray(), contentType, date, credentials.securityToken, bucket, key);

    QNetworkRequest request(url);
    request.setRawHeader("Date", date);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, file.size());
    // Same test as in stringToSign: the header goes out exactly when its line was signed.
    if (!credentials.securityToken.isEmpty())
        request.setRawHeader("x-oss-security-token", credentials.securityToken.toUtf8());
    request.setRawHeader("Authorization",
                         OssSigner::authorization(credentials.accessKeyId, credentials.accessKeySecret, toSign));

    CheckedNetworkAccess manager;
    // The file is read while the request is being sent, so it must stay open until the reply is
    // done with.
    QNetworkReply *reply = manager.put(request, &file);
    const ReplyWaiter::Result result =
        ReplyWaiter(0, m_idleTimeoutMs).limitSize(ReplyLimits::UploadAnswerBytes, 0).wait(reply);
    delete reply;

    if (result.timedOut)
        return failure(url.host(), QStringLiteral("Timeout"), result.errorText);
    if (result.tooLarge)
        return failure(url.host(), QStringLiteral("AnswerTooLarge"), result.errorText);
    if (result.status == 200 && !result.failed()) {
        PutObjectOutcome stored;
        stored.stored = true;
        return stored;
    }
    // With status 0 the code stays NetworkError. A status of 403 makes it "HTTP 403", which the
    // error document's Code then replaces if there is one, just as its HostId replaces the host.
    PutObjectOutcome outcome = failure(url.host(), QStringLiteral("NetworkError"), result.errorText);
    if (result.status != 0) {
        outcome.code = QStringLiteral("HTTP %1").arg(result.status);
        readErrorDocument(result.body, outcome);
    }
    return outcome;
}
