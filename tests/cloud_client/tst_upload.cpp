// Object-storage uploads: the upload check, the credentials, the signed put.
#include "CloudFixture.h"
#include "CodingBomb.h"
#include "DrainingProxy.h"
#include "MessageCapture.h"

#include "AlibabaCloudReq.h"
#include "Global.h"
#include "HttpReq.h"
#include "OssPutClient.h"
#include "OssSigner.h"
#include "QAESEncryption.h"

#include "TestRegistry.h"
#include "TestTiming.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

const char accessKeyId[] = "STS.NUploadKeyId42";
const char accessKeySecret[] = "uploadSecret/Value+9";
const char securityToken[] = "CAISsecurityTokenValue==";
const char bucket[] = "tavlo-bucket";
const char storageHost[] = "https://files.example.com";
const char secretIv[] = "abcdef0123456789";
// The window of the pace in the slow-put tests (a minute in the program).
// libcurl measures the pace over the last 5 s, so a trickle after a fast
// start goes on for up to 5 s more.
constexpr int PaceWindowMs = 1000;
constexpr int PaceMeasureMs = 5000;
// No proxy between the client and the storage service.
constexpr int Direct = -1;
// A storage service that never answers.
constexpr int Silent = -1;
// What a refused answer may add to the peak: the fake's own send queue (a
// few MiB) is in this process too, and AddressSanitizer's quarantine keeps
// its freed buffers.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 AnswerPeakBytes = qint64(48) << 20;
#else
constexpr qint64 AnswerPeakBytes = qint64(32) << 20;
#endif

QByteArray credentialsJson()
{
    return QJsonDocument(QJsonObject{{"accessKeyId", accessKeyId},
                                     {"accessKeySecret", accessKeySecret},
                                     {"region", CloudFixture::storageRegion},
                                     {"host", storageHost},
                                     {"bucketName", bucket},
                                     {"securityToken", securityToken},
                                     {"dir", "a/b"}})
        .toJson(QJsonDocument::Compact);
}

// What the cloud server answers to the upload check: the credentials text
// encrypted with the shared key, Base64.
FakeResponse uploadCheckReply(const QByteArray &credentials)
{
    const QByteArray options = QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, credentials,
                                                     CloudFixture::credentialsKey, secretIv, QAESEncryption::PKCS7)
                                   .toBase64();
    return FakeResponse::json("{\"state\":\"1\",\"code\":\"\",\"data\":{\"ossOptions\":\"" + options +
                              "\",\"secretIv\":\"" + secretIv + "\"}}");
}

// The storage service's own check of the header signature, written out from
// the service's documentation rather than taken from the client.
bool signatureHolds(const RecordedRequest &put)
{
    const QByteArray stringToSign = "PUT\n\n" + put.header("content-type") + '\n' + put.header("date") +
                                    "\nx-oss-security-token:" + put.header("x-oss-security-token") + '\n' +
                                    QUrl::fromPercentEncoding(put.path.toUtf8()).toUtf8();
    const QByteArray expected =
        "OSS " + QByteArray(accessKeyId) + ':' +
        QMessageAuthenticationCode::hash(stringToSign, accessKeySecret, QCryptographicHash::Sha1).toBase64();
    return put.header("authorization") == expected;
}

FakeResponse storageError(int status, const char *code, const char *message)
{
    FakeResponse response;
    response.status = status;
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/xml")));
    response.body = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>") + code +
                    "</Code><Message>" + message +
                    "</Message><RequestId>5C3D9175B6FC201293AD4890</RequestId>"
                    "<HostId>tavlo-bucket.oss-test.example.com</HostId></Error>";
    return response;
}

// A storage answer that the object-storage client must survive: its time
// limit, and the code its failure line names.
struct HostileAnswer
{
    FakeResponse response;
    int withinMs = 0;
    QString code;
};

QByteArray gzipped(const QByteArray &data)
{
    // qCompress gives a zlib stream behind a 4-byte length; gzip wraps the
    // same deflate data in its own header and trailer.
    const QByteArray zlib = qCompress(data).mid(4);
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gzip += zlib.mid(2, zlib.size() - 6);
    const quint32 crc = 0; // no reader gets this far: the answer is kept as it came
    gzip += QByteArray(reinterpret_cast<const char *>(&crc), 4);
    const quint32 size = quint32(data.size());
    gzip += QByteArray(reinterpret_cast<const char *>(&size), 4);
    return gzip;
}

// The application's proxy while it lives.
class ScopedApplicationProxy
{
public:
    explicit ScopedApplicationProxy(const QNetworkProxy &proxy)
        : m_before(QNetworkProxy::applicationProxy())
    {
        QNetworkProxy::setApplicationProxy(proxy);
    }
    ~ScopedApplicationProxy() { QNetworkProxy::setApplicationProxy(m_before); }
    ScopedApplicationProxy(const ScopedApplicationProxy &) = delete;
    ScopedApplicationProxy &operator=(const ScopedApplicationProxy &) = delete;

private:
    QNetworkProxy m_before;
};

} // namespace

Q_DECLARE_METATYPE(HostileAnswer)

class UploadTest : public QObject
{
    Q_OBJECT

    CloudFixture &fixture = CloudFixture::get();
    AlibabaCloudReq *uploader = AlibabaCloudReq::instance();
    QTemporaryDir work;
    QScopedPointer<MessageCapture> log;

    QString makeFile(const QString &name, const QByteArray &content)
    {
        const QString path = work.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    void serveCheck(const FakeResponse &response)
    {
        fixture.cloud.setHandler([response](const RecordedRequest &) { return response; });
    }

    void serveStorage()
    {
        fixture.storage.setHandler([](const RecordedRequest &put) {
            if (put.method != "PUT" || !signatureHolds(put))
                return storageError(403, "SignatureDoesNotMatch",
                                    "The request signature we calculated does not match.");
            return FakeResponse{200, QByteArray(), {}};
        });
    }

    QList<RecordedRequest> checks() const { return fixture.cloud.requests(); }
    QList<RecordedRequest> puts() const { return fixture.storage.requests(); }

private slots:
    void init()
    {
        fixture.reset();
        Global::instance()->setToken(QStringLiteral("token-U"));
        log.reset(new MessageCapture);
    }

    void cleanup()
    {
        // Nothing secret ever reaches the log, whatever the test did.
        const QStringList secrets{QStringLiteral("token-U"), QLatin1String(accessKeyId), QLatin1String(accessKeySecret),
                                  QLatin1String(securityToken), QLatin1String(CloudFixture::credentialsKey)};
        const QStringList leaks = log->containing(secrets);
        log.reset();
        QCOMPARE(leaks, QStringList());
    }

    void missingFileSendsNothing()
    {
        QCOMPARE(uploader->uploadFile(work.filePath(QStringLiteral("gone.oxlf"))), (QVariantMap{{"state", "2"}}));
        QCOMPARE(uploader->uploadFile(work.path(), 0), (QVariantMap{{"state", "2"}}));
        QCOMPARE(checks().size(), 0);
    }

    void failedUploadCheck_data()
    {
        QTest::addColumn<FakeResponse>("check");
        QTest::addColumn<int>("overdue");
        QTest::newRow("refused") << FakeResponse::json("{\"state\":\"0\",\"code\":\"空间不足\"}") << 0;
        QTest::newRow("login expired") << FakeResponse::json("{\"state\":\"106\",\"code\":\"登录过期\"}") << 1;
        QTest::newRow("server error") << FakeResponse::json("{}", 500) << 0;
        QTest::newRow("not json") << FakeResponse::json("<html/>") << 0;
    }

    void failedUploadCheck()
    {
        QFETCH(FakeResponse, check);
        QFETCH(int, overdue);
        serveCheck(check);
        QSignalSpy overdueSpy(HttpReq::instance(), &HttpReq::loginOverdue);
        QCOMPARE(uploader->uploadFile(makeFile(QStringLiteral("c.oxlf"), "courseware")), (QVariantMap{{"state", "2"}}));
        QCOMPARE(overdueSpy.count(), overdue);
        QCOMPARE(checks().size(), 1);
        QCOMPARE(puts().size(), 0);
    }

    void badCredentials_data()
    {
        QTest::addColumn<FakeResponse>("check");
        QTest::newRow("credentials not json") << uploadCheckReply("this is not json");
        QTest::newRow("encrypted with another key")
            << FakeResponse::json("{\"state\":\"1\",\"data\":{\"ossOptions\":\"" +
                                  QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, credentialsJson(),
                                                        "FFFFFFFFFFFFFFFF", secretIv, QAESEncryption::PKCS7)
                                      .toBase64() +
                                  "\",\"secretIv\":\"" + secretIv + "\"}}");
        QTest::newRow("IV of the wrong length")
            << FakeResponse::json("{\"state\":\"1\",\"data\":{\"ossOptions\":\"AAAA\",\"secretIv\":\"short\"}}");
        QTest::newRow("no data") << FakeResponse::json("{\"state\":\"1\"}");
    }

    void badCredentials()
    {
        QFETCH(FakeResponse, check);
        serveCheck(check);
        serveStorage();
        QCOMPARE(uploader->uploadFile(makeFile(QStringLiteral("c.oxlf"), "courseware")), (QVariantMap{{"state", "2"}}));
        QCOMPARE(puts().size(), 0);
        const QStringList failures = log->messages().filter(QStringLiteral("PutObject fail"));
        QCOMPARE(failures.size(), 1);
    }

    void uploadsWithAValidSignature()
    {
        serveCheck(uploadCheckReply(credentialsJson()));
        serveStorage();
        const QByteArray content = "courseware bytes \x01\x02\x03";
        const QString path = makeFile(QStringLiteral("lesson.oxlf"), content);

        const QVariantMap first = uploader->uploadFile(path);
        const QVariantMap second = uploader->uploadFile(path);

        QCOMPARE(first.value("state").toString(), QStringLiteral("1"));
        QCOMPARE(first.keys(), (QStringList{"data", "state"}));
        const QRegularExpression address(
            QStringLiteral("^https://files\\.example\\.com/a/b/"
                           "([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\\.oxlf$"));
        const auto firstMatch = address.match(first.value("data").toString());
        const auto secondMatch = address.match(second.value("data").toString());
        QVERIFY2(firstMatch.hasMatch(), qPrintable(first.value("data").toString()));
        QVERIFY(secondMatch.hasMatch());
        QVERIFY(firstMatch.captured(1) != secondMatch.captured(1));

        const QJsonObject check = QJsonDocument::fromJson(checks().value(0).body).object();
        QCOMPARE(check.value("totalFileSize").toInt(), content.size());
        QCOMPARE(check.value("fileSuffixArry").toArray(), QJsonArray{".oxlf"});
        QCOMPARE(check.value("resourceType").toInt(), 3);
        QCOMPARE(checks().value(0).header("token"), QByteArray("token-U"));

        QCOMPARE(puts().size(), 2);
        const RecordedRequest put = puts().first();
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.path, QStringLiteral("/tavlo-bucket/a/b/%1.oxlf").arg(firstMatch.captured(1)));
        QCOMPARE(put.body, content);
        QCOMPARE(put.header("content-length"), QByteArray::number(content.size()));
        QCOMPARE(put.header("x-oss-security-token"), QByteArray(securityToken));
        QVERIFY(QDateTime::fromString(QString::fromLatin1(put.header("date")), Qt::RFC2822Date).isValid());
        QVERIFY(signatureHolds(put));
        QVERIFY(!put.headers.contains("token"));
    }

    void anyFileUnderAResourceType()
    {
        serveCheck(uploadCheckReply(credentialsJson()));
        serveStorage();
        const QVariantMap reply = uploader->uploadFile(makeFile(QStringLiteral("my.pics/avatar.JPG"), "jpeg"), 0);
        QVERIFY2(reply.value("data").toString().endsWith(QLatin1String(".JPG")),
                 qPrintable(reply.value("data").toString()));
        const QJsonObject check = QJsonDocument::fromJson(checks().value(0).body).object();
        QCOMPARE(check.value("fileSuffixArry").toArray(), QJsonArray{".JPG"});
        QCOMPARE(check.value("resourceType").toInt(), 0);
        QCOMPARE(puts().value(0).header("content-type"), QByteArray("image/jpeg"));
    }

    void emptyFileIsPutAsAnEmptyObject()
    {
        serveCheck(uploadCheckReply(credentialsJson()));
        serveStorage();
        QCOMPARE(uploader->uploadFile(makeFile(QStringLiteral("empty.oxlf"), QByteArray())).value("state").toString(),
                 QStringLiteral("1"));
        QCOMPARE(QJsonDocument::fromJson(checks().value(0).body).object().value("totalFileSize").toInt(-1), 0);
        QCOMPARE(puts().value(0).header("content-length"), QByteArray("0"));
        QCOMPARE(puts().value(0).body, QByteArray());
    }

    void filesOfTwoGibibytesAndMoreKeepTheirSize()
    {
        // A sparse file: no disk space used.
        const QString path = work.filePath(QStringLiteral("huge.oxlf"));
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(3LL * 1024 * 1024 * 1024));
        huge.close();
        serveCheck(FakeResponse::json("{\"state\":\"0\",\"code\":\"文件过大\"}"));
        QCOMPARE(uploader->uploadFile(path), (QVariantMap{{"state", "2"}}));
        QCOMPARE(QJsonDocument::fromJson(checks().value(0).body).object().value("totalFileSize").toDouble(),
                 3.0 * 1024 * 1024 * 1024);
        QVERIFY(checks().value(0).body.contains("3221225472"));
    }

    void storageErrorGoesToTheLog()
    {
        serveCheck(uploadCheckReply(credentialsJson()));
        fixture.storage.setHandler([](const RecordedRequest &) {
            return storageError(403, "AccessDenied", "The bucket you access does not belong to you.");
        });
        QCOMPARE(uploader->uploadFile(makeFile(QStringLiteral("c.oxlf"), "x")), (QVariantMap{{"state", "2"}}));
        QCOMPARE(
            log->messages().filter(QStringLiteral("PutObject fail")),
            QStringList{QStringLiteral("PutObject fail ,host: tavlo-bucket.oss-test.example.com ,code: AccessDenied "
                                       ",message: The bucket you access does not belong to you. "
                                       ",requestId: 5C3D9175B6FC201293AD4890")});
    }

    void stalledStorageServerIsGivenUp()
    {
        serveCheck(uploadCheckReply(credentialsJson()));
        fixture.storage.setHandler([](const RecordedRequest &) {
            FakeResponse silent;
            silent.hang = true;
            return silent;
        });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(uploader->uploadFile(makeFile(QStringLiteral("c.oxlf"), "courseware")), (QVariantMap{{"state", "2"}}));
        QVERIFY2(clock.elapsed() < 8000, QByteArray::number(clock.elapsed()).constData());
        QCOMPARE(puts().size(), 1);
        const QStringList failures = log->messages().filter(QStringLiteral("PutObject fail"));
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(QLatin1String(",code: Timeout")), qPrintable(failures.first()));
    }

    // A put to a service that reads slowly goes on as long as it moves (32 KiB
    // a second is a 256 kbit/s line, 8 KiB a second a 64 kbit/s one); one
    // that the service reads at a byte a second ends after its idle time, or
    // the window of its pace, with a line that says why. The client's socket
    // takes far more of the file at once than the line carries in a window
    // (on the loopback the whole file): the pace and the idle time are judged
    // on what the service acknowledged, the windows here a second or two.
    // Behind a proxy that takes the file at once and passes it on over the
    // slow line, the service answers only once it has it all: the answer may
    // take as long as the file would at the pace's slowest (1 KiB a second),
    // and a put whose answer never comes ends then.
    void slowStorageLinks_data()
    {
        QTest::addColumn<int>("bytes");
        // The pace at which the service reads; Silent: it takes the file at
        // once and never answers.
        QTest::addColumn<int>("readPace");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("windowMs");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("atLeastMs");
        QTest::addColumn<int>("withinMs");
        // The pace at which a proxy between passes the file on; Direct: none.
        QTest::addColumn<int>("proxyPace");
        QTest::newRow("a courseware at 256 kbit/s")
            << (96 << 10) << (32 << 10) << 2000 << 2 * PaceWindowMs << true << 2000 << 20000 << Direct;
        QTest::newRow("read at a byte a second")
            << (96 << 10) << 1 << 1500 << PaceWindowMs << false << 1000 << 1500 << Direct;
        // The fake reads a TLS stream in bursts a second or more apart: the
        // windows of this row are 5 s, still a seventh of the time the line
        // takes for what the socket took at once.
        QTest::newRow("256 KiB at 64 kbit/s")
            << (256 << 10) << (8 << 10) << 5000 << 5 * PaceWindowMs << true << 25000 << 120000 << Direct;
        QTest::newRow("1 MiB read at a byte a second")
            << (1 << 20) << 1 << 2000 << 2 * PaceWindowMs << false << 1500 << 2000 << Direct;
        // The answer 4 s after the last byte left, past the idle time and the
        // window: 32 s allowed.
        QTest::newRow("32 KiB at 64 kbit/s behind a proxy")
            << (32 << 10) << 0 << 2000 << 2 * PaceWindowMs << true << 3500 << 20000 << (8 << 10);
        // 4 KiB at 1 KiB a second: given up 4 s after the proxy took it (a
        // coarse timer may end it up to 5 % early; cut at the idle time, as
        // before, it ended after 1.7 s).
        QTest::newRow("behind a proxy, a service that never answers")
            << (4 << 10) << Silent << 1500 << PaceWindowMs << false << 3600 << 6000 << (8 << 10);
    }

    void slowStorageLinks()
    {
        QFETCH(int, bytes);
        QFETCH(int, readPace);
        QFETCH(int, idleMs);
        QFETCH(int, windowMs);
        QFETCH(bool, stored);
        QFETCH(int, atLeastMs);
        QFETCH(int, withinMs);
        QFETCH(int, proxyPace);
        serveStorage();
        if (readPace == Silent)
            fixture.storage.setHandler([](const RecordedRequest &) {
                FakeResponse silent;
                silent.hang = true;
                return silent;
            });
        else
            fixture.storage.setReadPace(readPace);
        const QByteArray courseware(bytes, 's');
        const QString file = makeFile(QStringLiteral("slow.oxlf"), courseware);
        const ScopedPaceWindow window(windowMs);
        TestSupport::DrainingProxy proxy(proxyPace);
        QVERIFY(proxyPace == Direct || proxy.start());
        const ScopedApplicationProxy through(proxyPace == Direct ? QNetworkProxy::applicationProxy() : proxy.proxy());
        OssPutClient client(idleMs);
        QElapsedTimer clock;
        clock.start();
        const PutObjectOutcome outcome = client.putObject(
            QStringLiteral("https://127.0.0.1:%1").arg(fixture.storage.port()),
            {accessKeyId, accessKeySecret, securityToken}, bucket, QStringLiteral("a/slow.oxlf"), file);
        const qint64 tookMs = clock.elapsed();
        qInfo("%s after %lld ms: %s", outcome.stored ? "stored" : "failed", tookMs, qPrintable(outcome.message));
        QCOMPARE(outcome.stored, stored);
        if (stored)
            QCOMPARE(puts().value(0).body, courseware);
        else
            QCOMPARE(outcome.code, QStringLiteral("Timeout"));
        QVERIFY2(tookMs >= atLeastMs, QByteArray::number(tookMs));
        QVERIFY2(tookMs < withinMs + 2000 * TestSupport::Slowdown, QByteArray::number(tookMs));
    }

    // Whatever the storage service answers to a put, the put ends within the
    // window of its pace, keeps no more of the answer than its limit and
    // fails with a line that says why.
    void hostileStorageAnswers_data()
    {
        QTest::addColumn<HostileAnswer>("answer");
        const QString huge = work.filePath(QStringLiteral("answer-300MB"));
        QFile body(huge);
        QVERIFY(body.open(QIODevice::WriteOnly) && body.resize(300 << 20));
        body.close();
        HostileAnswer a;

        a = HostileAnswer();
        a.response.bodyFile = huge;
        a.withinMs = 1000;
        a.code = QStringLiteral("AnswerTooLarge");
        QTest::newRow("a 300 MB answer of stated length") << a;
        a.response.omitContentLength = true;
        QTest::newRow("a 300 MB answer that ends at the close") << a;

        a = HostileAnswer();
        a.response.rawHead = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n";
        a.response.body = QByteArray(1000, 'x');
        a.response.chunkSize = 1;
        a.response.chunkIntervalMs = 1000;
        a.withinMs = PaceMeasureMs + 2 * PaceWindowMs + 1000;
        a.code = QStringLiteral("Timeout");
        QTest::newRow("one byte a second") << a;

        a.response.rawHead = "HTTP/1.1 200 OK\r\nX-Endless: ";
        a.response.body = QByteArray(1000, 'x');
        a.response.chunkSize = 50;
        a.response.chunkIntervalMs = 100;
        QTest::newRow("a header that never ends, at 500 bytes a second") << a;

        a = HostileAnswer();
        a.response = storageError(403, "AccessDenied", "denied");
        a.response.body = gzipped(a.response.body);
        a.response.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        a.withinMs = 1000;
        a.code = QStringLiteral("HTTP 403");
        QTest::newRow("a gzip-encoded error document") << a;
    }

    void hostileStorageAnswers()
    {
        QFETCH(HostileAnswer, answer);
        fixture.storage.setHandler([answer](const RecordedRequest &) { return answer.response; });
        const QString file = makeFile(QStringLiteral("c.oxlf"), QByteArray(100 << 10, 'c'));
        const ScopedPaceWindow window(PaceWindowMs);
        OssPutClient client(1500);

        TestSupport::resetPeakMemory();
        const qint64 before = TestSupport::residentMemoryBytes();
        QElapsedTimer clock;
        clock.start();
        const PutObjectOutcome outcome =
            client.putObject(QStringLiteral("https://127.0.0.1:%1").arg(fixture.storage.port()),
                             {accessKeyId, accessKeySecret, securityToken}, bucket, QStringLiteral("a/c.oxlf"), file);
        const qint64 tookMs = clock.elapsed();
        const qint64 grown = TestSupport::peakMemoryBytes() - before;
        qInfo("%s after %lld ms: %s; the peak grew by %lld KiB", outcome.stored ? "stored" : "failed", tookMs,
              qPrintable(outcome.message), grown / 1024);
        QVERIFY(!outcome.stored);
        QCOMPARE(outcome.code, answer.code);
        QCOMPARE(fixture.storage.requestCount(), 1);
        QVERIFY2(tookMs < answer.withinMs + 2000 * TestSupport::Slowdown, QByteArray::number(tookMs));
        QVERIFY2(grown < AnswerPeakBytes, QByteArray::number(grown));
    }

    void signerWithFixedInputs()
    {
        const QByteArray toSign = OssSigner::stringToSign(
            "PUT", QByteArray(), "application/octet-stream", "Tue, 02 Jan 2024 03:04:05 GMT",
            QStringLiteral("CAIS.token"), QStringLiteral("tavlo-bucket"), QStringLiteral("courseware/abc.oxlf"));
        QCOMPARE(toSign, QByteArray("PUT\n\napplication/octet-stream\nTue, 02 Jan 2024 03:04:05 GMT\n"
                                    "x-oss-security-token:CAIS.token\n/tavlo-bucket/courseware/abc.oxlf"));
        // Reference values from `openssl dgst -sha1 -hmac testSecret -binary | base64`.
        QCOMPARE(OssSigner::authorization(QStringLiteral("STS.testKeyId"), QStringLiteral("testSecret"), toSign),
                 QByteArray("OSS STS.testKeyId:BZYh4i3Ba3wI8zXtO8Zi7G5B08g="));
        const QByteArray withoutToken =
            OssSigner::stringToSign("PUT", QByteArray(), "image/png", "Tue, 02 Jan 2024 03:04:05 GMT", QString(),
                                    QStringLiteral("b"), QStringLiteral("k.png"));
        QCOMPARE(OssSigner::authorization(QStringLiteral("id"), QStringLiteral("testSecret"), withoutToken),
                 QByteArray("OSS id:3dcuu/2Jr53omolqvgduQwZ3e0Q="));
        QCOMPARE(OssSigner::httpDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC)),
                 QByteArray("Tue, 02 Jan 2024 03:04:05 GMT"));
    }

    void objectAddresses_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("expected");
        QTest::newRow("virtual-hosted") << QStringLiteral("https://oss-cn-hangzhou.aliyuncs.com")
                                        << QStringLiteral(
                                               "https://tavlo-bucket.oss-cn-hangzhou.aliyuncs.com/a/b/k.oxlf");
        QTest::newRow("IP address, path-style") << QStringLiteral("https://127.0.0.1:8443")
                                                << QStringLiteral("https://127.0.0.1:8443/tavlo-bucket/a/b/k.oxlf");
        QTest::newRow("empty region") << QStringLiteral("https://.aliyuncs.com") << QString();
        QTest::newRow("plain http") << QStringLiteral("http://oss-cn-hangzhou.aliyuncs.com") << QString();
    }

    void objectAddresses()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, expected);
        QCOMPARE(
            OssPutClient::objectUrl(endpoint, QStringLiteral("tavlo-bucket"), QStringLiteral("a/b/k.oxlf")).toString(),
            expected);
    }
};

TAVLO_TEST_CLASS(UploadTest);

#include "tst_upload.moc"
