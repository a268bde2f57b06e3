/*
 * Prepares the fake servers for downloads, uploads and conversions, and reads back what the
 * storage received. Answers of the cloud server are set through the FakeSpace passed in, while the
 * storage and conversion handlers are set on the servers shared through CloudFixture and stay
 * there until replaced. serveUploads() and serveConversion() also clear the recorded requests of
 * their server, so they belong before the transfer under test.
 */
#include "TransferFakes.h"

#include "CloudFixture.h"
#include "FakeSpace.h"
#include "ZipFixture.h"

#include "CloudPaths.h"
#include "QAESEncryption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace TransferFakes {

QString serveDownload(FakeSpace &space, const FakeResponse &file)
{
    // The counter runs for the whole process, so each call gets its own path, /files/1.oxlf, then
    // /files/2.oxlf, and leaves the answers of earlier files alone.
    static int served = 0;
    const QString path = QStringLiteral("/files/%1.oxlf").arg(++served);
    space.setAnswer(path, file);
    // The client needs the full address, while the answer above is registered under the path
    // alone.
    const QString address = CloudFixture::get().cloud.baseUrl().toString() + path;
    space.setAnswer(CloudPaths::downloadResource,
                    FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"), address));
    return address;
}

FakeResponse slowBody(const QByteArray &body, int chunk, int intervalMs, bool withLength)
{
    FakeResponse response;
    response.body = body;
    response.chunkSize = chunk;
    response.chunkIntervalMs = intervalMs;
    // The flag is the inverse of the parameter: withLength = false leaves the length out, so the
    // client cannot know the total in advance.
    response.omitContentLength = !withLength;
    return response;
}

void serveUploads(FakeSpace &space)
{
    const QByteArray credentials = QJsonDocument(QJsonObject{{"accessKeyId", "STS.key"},
                                                             {"accessKeySecret", "secret"},
                                                             {"region", CloudFixture::storageRegion},
                                                             {"host", "https://files.example.com"},
                                                             {"bucketName", "tavlo-bucket"},
                                                             {"securityToken", "token"},
                                                             {"dir", "courseware"}})
                                       .toJson(QJsonDocument::Compact);
    // CBC needs an initialisation vector of one AES block, 16 bytes. The same bytes go out as
    // secretIv below, since decrypting ossOptions takes them as well as the key.
    const QByteArray iv = "abcdef0123456789";
    // The encrypted bytes are turned into Base64 because they travel as a string inside the
    // answer.
    const QByteArray options = QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, credentials,
                                                     CloudFixture::credentialsKey, iv, QAESEncryption::PKCS7)
                                   .toBase64();
    space.setAnswer(CloudPaths::fileUploadCheck,
                    FakeSpace::reply(QStringLiteral("1"), QString(),
                                     QVariantMap{{"ossOptions", QString::fromLatin1(options)},
                                                 {"secretIv", QString::fromLatin1(iv)}}));
    // Cleared here so that storedBodies() returns only what arrives after this call.
    CloudFixture::get().storage.clearRequests();
    CloudFixture::get().storage.setHandler([](const RecordedRequest &) { return FakeResponse{200, QByteArray(), {}}; });
}

QList<QByteArray> storedBodies()
{
    QList<QByteArray> bodies;
    // Every recorded request counts, whatever its method or path; without requests the list is
    // empty.
    const QList<RecordedRequest> puts = CloudFixture::get().storage.requests();
    for (const RecordedRequest &put : puts)
        bodies.append(put.body);
    return bodies;
}

void serveConversion(const QByteArray &courseware, int status)
{
    CloudFixture::get().plain.clearRequests();
    // The handler outlives this call, so it captures copies. A failing status is sent with the
    // same body.
    CloudFixture::get().plain.setHandler([courseware, status](const RecordedRequest &) {
        return FakeResponse{status, courseware, {}};
    });
}

QByteArray coursewareArchive(const QByteArray &slide)
{
    // The directory is removed when the function returns; the archive is read into memory before
    // that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("converted.oxlf"));
    TestSupport::ZipFixture().add(QStringLiteral("xml/1.xml"), slide).write(path);
    return readFile(path);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure, not just a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace TransferFakes
