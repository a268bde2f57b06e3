// The shell's user request and avatar download against hostile replies from
// the local fake: a malformed or cut chunked body, a body shorter than its
// Content-Length, a flood of headers and a body at one byte a second all
// fail, each within the request's time limit (the drip within its total
// time); good replies, plain or chunked, arrive byte for byte.
#include "AvatarDownload.h"
#include "CameraPhotos.h"
#include "CodingBomb.h"
#include "CpuTime.h"
#include "DecoderBombs.h"
#include "Global.h"
#include "HostilePictures.h"
#include "HttpReq.h"
#include "MessageCapture.h"
#include "PngBytes.h"
#include "ReplyLimits.h"
#include "ShellFixture.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QtTest>

Q_DECLARE_METATYPE(TestSupport::FakeResponse)

using namespace ShellFixture;
using TestSupport::FakeResponse;

namespace {

const QString kSessionPath = QStringLiteral("/corvalt/web/whiteWare/getSessionUserByToken");
const QString kAvatarPath = QStringLiteral("/files/hostile-avatar.png");
const QVariantMap kNetworkError{{QStringLiteral("state"), QStringLiteral("2")},
                                {QStringLiteral("code"), QStringLiteral("网络异常")}};

// Whatever arrives of a cut chunked body may race with the close; each such
// row is asked this often (bounded in time as well).
constexpr int kRaceAttempts = 400;
constexpr int kRaceBudgetMs = 20000;
// What a reply may take past its total time, for scheduling.
constexpr int kSlackMs = 700;

QByteArray sessionBody()
{
    return R"({"state":"1","code":"成功","data":{"sessionUser":{"telephone":"13800000000","userName":")" +
           QByteArray(3000, 'n') + R"("},"schoolList":[]}})";
}

QImage avatarPicture()
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 48, 16, Qt::red);
    painter.fillRect(0, 32, 48, 16, Qt::blue);
    return image;
}

QByteArray avatarBody()
{
    return TestSupport::pngBytes(avatarPicture());
}

QByteArray chunk(const QByteArray &data, const QByteArray &extension = {})
{
    return QByteArray::number(data.size(), 16) + extension + "\r\n" + data + "\r\n";
}

// The same hostile replies, each carrying payload where its framing allows,
// so that a reply read as a success would show it.
void addHostileRows(const QByteArray &payload)
{
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("withinMs");
    QTest::newRow("malformed chunk size")
        << FakeResponse::chunked("zz\r\n" + payload + "\r\n0\r\n\r\n") << 1 << kStallTimeoutMs;
    QTest::newRow("malformed chunk size after the payload")
        << FakeResponse::chunked(chunk(payload) + "zz\r\n0\r\n\r\n") << 1 << kStallTimeoutMs;
    QTest::newRow("chunked body cut before the last chunk")
        << FakeResponse::chunked(chunk(payload)) << kRaceAttempts << kStallTimeoutMs;
    FakeResponse shorter;
    shorter.rawHead = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(payload.size() + 100) +
                      "\r\nConnection: close\r\n\r\n";
    shorter.body = payload;
    QTest::newRow("Content-Length longer than the body, then close") << shorter << 1 << kStallTimeoutMs;
    QTest::newRow("a million headers") << FakeResponse::headerFlood(1000000, 1, payload) << 1 << kStallTimeoutMs;
    FakeResponse huge;
    huge.rawHead =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(qint64(1) << 30) + "\r\nConnection: close\r\n\r\n";
    huge.body = payload;
    huge.chunkSize = 1;
    huge.chunkIntervalMs = 1000;
    QTest::newRow("a stated length of 1 GiB, refused before its body") << huge << 1 << kStallTimeoutMs / 2;
    // Each byte keeps the idle timer from running out; the request's time
    // limit ends an API call, the window of the pace (1 s here) a picture.
    FakeResponse drip;
    drip.rawHead =
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(payload.size()) + "\r\nConnection: close\r\n\r\n";
    drip.body = payload;
    drip.chunkSize = 1;
    drip.chunkIntervalMs = 1000;
    QTest::newRow("one byte a second") << drip << 1 << kStallTimeoutMs + kSlackMs;
}

void addGoodRows(const QByteArray &payload)
{
    QTest::addColumn<FakeResponse>("reply");
    QTest::newRow("with Content-Length") << FakeResponse{200, payload, {}};
    const int third = payload.size() / 3;
    QTest::newRow("chunked in three, with an extension and a trailer")
        << FakeResponse::chunked(chunk(payload.left(third), ";part=1") + chunk(payload.mid(third, third)) +
                                 chunk(payload.mid(2 * third)) + "0\r\nX-Check: 1\r\n\r\n");
}

// Runs attempt until it has been called `attempts` times or the race budget
// is spent; each call must fail within the request's time limit.
template <typename Attempt> void failsEveryTime(int attempts, int withinMs, Attempt attempt)
{
    QElapsedTimer budget;
    budget.start();
    int made = 0;
    for (; made < attempts && (made == 0 || budget.elapsed() < kRaceBudgetMs); ++made) {
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(attempt(), qPrintable(QStringLiteral("attempt %1 succeeded").arg(made + 1)));
        QVERIFY2(clock.elapsed() < withinMs, QByteArray::number(clock.elapsed()).constData());
    }
    QVERIFY2(made >= qMin(attempts, 100), QByteArray::number(made).constData());
}

} // namespace

class HostileReplyTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        cloud().setHandler(nullptr);
        cloud().clearRequests();
        Global::instance()->setToken(QStringLiteral("tok-H"));
    }

    void userRequestFails_data() { addHostileRows(sessionBody()); }

    void userRequestFails()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(int, attempts);
        QFETCH(int, withinMs);
        cloud().setResponse("GET", kSessionPath, reply);
        failsEveryTime(attempts, withinMs,
                       [] { return HttpReq::instance()->getSessionUserByToken() == kNetworkError; });
    }

    void userRequestReadsAGoodReplyWhole_data() { addGoodRows(sessionBody()); }

    void userRequestReadsAGoodReplyWhole()
    {
        QFETCH(FakeResponse, reply);
        cloud().setResponse("GET", kSessionPath, reply);
        const QVariantMap expected = QJsonDocument::fromJson(sessionBody()).toVariant().toMap();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(HttpReq::instance()->getSessionUserByToken(), expected);
        QCOMPARE(cloud().requests().value(0).header("token"), QByteArray("tok-H"));
    }

    void avatarDownloadFails_data() { addHostileRows(avatarBody()); }

    void avatarDownloadFails()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(int, attempts);
        QFETCH(int, withinMs);
        cloud().setResponse("GET", kAvatarPath, reply);
        const QString address = cloud().baseUrl().toString() + kAvatarPath;
        failsEveryTime(attempts, withinMs, [&address] {
            const AvatarDownload download = AvatarDownload::fetch(address);
            return !download.received && download.image.isNull();
        });
    }

    // A picture that inflates to gigabytes through transfer codings the
    // client never asked for fails at once, and the process stays small.
    void avatarDownloadSurvivesATransferCodingBomb_data()
    {
        QTest::addColumn<qint64>("inflated");
        QTest::newRow("1 GiB") << (qint64(1) << 30);
        QTest::newRow("3 GiB") << (qint64(3) << 30);
    }

    void avatarDownloadSurvivesATransferCodingBomb()
    {
        QFETCH(qint64, inflated);
        cloud().setResponse("GET", kAvatarPath, TestSupport::transferCodingBomb(inflated));
        TestSupport::resetPeakMemory();
        const qint64 before = TestSupport::residentMemoryBytes();
        QElapsedTimer clock;
        clock.start();
        const AvatarDownload download = AvatarDownload::fetch(cloud().baseUrl().toString() + kAvatarPath);
        QVERIFY(!download.received && download.image.isNull());
        QVERIFY2(clock.elapsed() < kStallTimeoutMs, QByteArray::number(clock.elapsed()).constData());
        const qint64 grown = TestSupport::peakMemoryBytes() - before;
        qInfo("the peak grew by %lld KiB", grown / 1024);
        QVERIFY2(grown < 32 << 20, QByteArray::number(grown).constData());
    }

    // Pictures that declare far more than they hold, or whose decoders would
    // spend far more, come whole, and are refused before they are decoded
    // with the reason in the log, or drawn at most at the avatar's size.
    void avatarPicturesAreDecodedWithinBounds_data()
    {
        namespace Hostile = TestSupport::HostilePictures;
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QSize>("size");
        QTest::newRow("svgz inflating to 512 MiB")
            << TestSupport::gzipOfZeros(qint64(512) << 20) << QStringLiteral("inflates past") << QSize(0, 0);
        QTest::newRow("PNG of 20000 x 20000")
            << Hostile::palettePng(QSize(20000, 20000)) << QStringLiteral("declares 20000 x 20000") << QSize(0, 0);
        QTest::newRow("progressive JPEG of 20000 x 20000")
            << Hostile::jpegDeclaring(QSize(20000, 20000), true) << QStringLiteral("scans pass over") << QSize(0, 0);
        QTest::newRow("SVG of 20000 x 20000") << Hostile::svg(QSize(20000, 20000)) << QString() << QSize(256, 256);
        namespace Bombs = TestSupport::DecoderBombs;
        QTest::newRow("JPEG declaring 20000 x 20000")
            << Hostile::jpegDeclaring(QSize(20000, 20000), false) << QString() << QSize(256, 256);
        QTest::newRow("GIF screen of 16000 x 16000 around one pixel")
            << Bombs::gifOnScreen(QSize(16000, 16000), QSize(1, 1)) << QStringLiteral("16000 x 16000") << QSize(0, 0);
        QTest::newRow("GIF screen of 16000 x 16000 around frames of 64 x 64")
            << Bombs::gifOnScreen(QSize(16000, 16000), QSize(64, 64), 40) << QStringLiteral("16000 x 16000")
            << QSize(0, 0);
        QTest::newRow("PNG of one pixel with 100 zTXt chunks of 8 MB")
            << Bombs::pngWithTextChunks(100) << QString() << QSize(1, 1);
        // Within the test's reply limit of 1 MiB.
        QTest::newRow("progressive JPEG of 4096 x 4096 repeating an empty scan 3,000 times")
            << TestSupport::CameraPhotos::jpeg(QSize(4096, 4096), true, 3000) << QStringLiteral("scans pass over")
            << QSize(0, 0);
        QTest::newRow("progressive JPEG of 4096 x 4096 repeating an empty scan 10,000 times")
            << TestSupport::CameraPhotos::jpeg(QSize(4096, 4096), true, 10000) << QStringLiteral("scans pass over")
            << QSize(0, 0);
        QTest::newRow("SVG of one path of 1000 lines crossing all of it")
            << Bombs::svgOfPath(10000) << QStringLiteral("takes more than the work") << QSize(0, 0);
        QTest::newRow("16-bit PNG of 8192 x 8192")
            << Hostile::deepPng(QSize(8192, 8192)) << QStringLiteral("past the budget") << QSize(0, 0);
        // Past the check's marker walk of before: a stray byte or an empty
        // segment after the first marker.
        const QByteArray declaring = Hostile::jpegDeclaring(QSize(32768, 32768), true);
        QTest::newRow("progressive JPEG of 32768 x 32768, a stray byte after its first marker")
            << declaring.left(2) + QByteArray(1, '\0') + declaring.mid(2) << QStringLiteral("scans pass over")
            << QSize(0, 0);
        const QByteArray scans = TestSupport::CameraPhotos::jpeg(QSize(4096, 4096), true, 10000);
        QTest::newRow("progressive JPEG of 4096 x 4096, 10,000 empty scans behind an APP1 of length 0")
            << scans.left(2) + QByteArray("\xff\xe1\x00\x00", 4) + scans.mid(2) << QStringLiteral("scans pass over")
            << QSize(0, 0);
    }

    // Any photo a phone makes shows as the avatar, with the client's own
    // reply limit (the tests' is 1 MiB).
    void avatarShowsAPhonesPhoto()
    {
        const QByteArray testLimit = qgetenv("TAVLO_MAX_REPLY_BYTES");
        qputenv("TAVLO_MAX_REPLY_BYTES", QByteArray::number(ReplyLimits::DefaultBodyBytes));
        cloud().setResponse("GET", kAvatarPath,
                            FakeResponse{200,
                                         TestSupport::CameraPhotos::jpeg(QSize(12000, 9000), true),
                                         {{"Content-Type", "image/jpeg"}}});
        const qint64 cpuBefore = TestSupport::cpuMs();
        const AvatarDownload download = AvatarDownload::fetch(cloud().baseUrl().toString() + kAvatarPath);
        const qint64 cpuMs = TestSupport::cpuMs() - cpuBefore;
        qputenv("TAVLO_MAX_REPLY_BYTES", testLimit);
        QVERIFY(download.received);
        QCOMPARE(download.image.size(), QSize(256, 192));
        QVERIFY2(cpuMs < 3000, QByteArray::number(cpuMs).constData());
    }

    // A phone held upright stores its photo turned and says so: the avatar
    // stands upright (the red band stored on the left is the photo's top).
    void avatarOfAnUprightPhoneStandsUpright()
    {
        QImage stored(400, 200, QImage::Format_RGB32);
        stored.fill(Qt::white);
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < 100; ++x)
                stored.setPixelColor(x, y, Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(stored.save(&buffer, "jpeg"));
        cloud().setResponse(
            "GET", kAvatarPath,
            FakeResponse{200, TestSupport::CameraPhotos::withOrientation(jpeg, 6), {{"Content-Type", "image/jpeg"}}});
        const AvatarDownload download = AvatarDownload::fetch(cloud().baseUrl().toString() + kAvatarPath);
        QCOMPARE(download.image.size(), QSize(128, 256));
        const QColor top = download.image.pixelColor(64, 20);
        const QColor bottom = download.image.pixelColor(64, 236);
        QVERIFY2(top.red() > 200 && top.green() < 60, qPrintable(top.name()));
        QVERIFY2(bottom.green() > 200, qPrintable(bottom.name()));
    }

    void avatarPicturesAreDecodedWithinBounds()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        QFETCH(QSize, size);
        cloud().setResponse("GET", kAvatarPath, FakeResponse{200, body, {{"Content-Type", "image/png"}}});
        MessageCapture log;
        TestSupport::resetPeakMemory();
        const qint64 before = TestSupport::residentMemoryBytes();
        const qint64 cpuBefore = TestSupport::cpuMs();
        const AvatarDownload download = AvatarDownload::fetch(cloud().baseUrl().toString() + kAvatarPath);
        const qint64 cpuMs = TestSupport::cpuMs() - cpuBefore;
        const qint64 grown = TestSupport::peakMemoryBytes() - before;
        qInfo("after %lld ms of processor time the peak grew by %lld KiB", cpuMs, grown / 1024);
        QVERIFY(download.received);
        QCOMPARE(download.image.size(), size);
        if (!reason.isEmpty())
            QCOMPARE(log.containing({reason}).size(), 1);
        QVERIFY2(cpuMs < 3000, QByteArray::number(cpuMs).constData());
        QVERIFY2(grown < 32 << 20, QByteArray::number(grown).constData());
    }

    void avatarDownloadReadsAGoodReplyWhole_data() { addGoodRows(avatarBody()); }

    void avatarDownloadReadsAGoodReplyWhole()
    {
        QFETCH(FakeResponse, reply);
        cloud().setResponse("GET", kAvatarPath, reply);
        const AvatarDownload download = AvatarDownload::fetch(cloud().baseUrl().toString() + kAvatarPath);
        QVERIFY(download.received);
        QCOMPARE(download.image.convertToFormat(QImage::Format_ARGB32), avatarPicture());
        QVERIFY(cloud().requests().value(0).header("token").isEmpty());
    }
};

TAVLO_TEST_CLASS(HostileReplyTests);

#include "HostileReplyTests.moc"
