/*
 * Loads one prepared answer per test row into a QML Image and checks that it is shown, or that it
 * fails in bounded time and memory with a message in the log. addRows makes the rows; check reads
 * the row's answer, has answerOf build the response, puts it on a fake server, starts the load and
 * measures. The constructor writes the files that some answers use, starts the servers and sets
 * the idle timeout for the process, which the destructor puts back, so the object has to outlive
 * its checks.
 */
#include "QmlPictureCheck.h"

#include "CameraPhotos.h"
#include "CodingBomb.h"
#include "CpuTime.h"
#include "DecoderBombs.h"
#include "HostilePictures.h"
#include "MessageCapture.h"
#include "PngBytes.h"
#include "TestTiming.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace TestSupport {

namespace {

// QML Image's status values.
constexpr int ImageReady = 1;
constexpr int ImageLoading = 2;
constexpr int ImageError = 3;

constexpr int PictureSide = 48;
constexpr qint64 Gibibyte = qint64(1) << 30;
// What a failed picture may add to the process's peak besides its body
// limit (the engine's loader thread, the decoder, the fake's buffers).
constexpr qint64 PeakAllowance = qint64(48) << 20;
// A hostile answer ends well within this; a trickle once its idle time is out.
constexpr int HostileWithinMs = 8000;
// Tied to the idle timeout that the constructor sets, with 2.5 s on top for noticing and reporting
// it.
constexpr int TrickleWithinMs = QmlPictureCheck::IdleTimeoutMs + 2500;
// What a picture's decoder may spend, whatever the picture holds.
constexpr qint64 DecoderCpuMs = 3000;

// White with a red top third, 16 of 48 rows. It is the default body, the local picture and, by its
// first bytes, the start of the large body.
QByteArray smallPng()
{
    QImage image(PictureSide, PictureSide, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, PictureSide, PictureSide / 3, Qt::red);
    painter.end();
    return pngBytes(image);
}

// The small PNG with `chunks` after its header (the signature and IHDR).
QByteArray smallPngWith(const QByteArray &chunks)
{
    // The signature takes 8 bytes and IHDR 25: length 4, type 4, data 13 and checksum 4. Chunks
    // put in at byte 33 come before the pixel data, so a decoder meets them first.
    constexpr int HeaderEnd = 8 + 25;
    const QByteArray png = smallPng();
    return png.left(HeaderEnd) + chunks + png.mid(HeaderEnd);
}

// The answers that must end in a picture despite what they carry. check expects an error for the
// others, so a new answer that should be shown has to be added here.
bool shows(QmlPictureCheck::Answer answer)
{
    return answer == QmlPictureCheck::SmallPicture || answer == QmlPictureCheck::PngWithTextChunks ||
           answer == QmlPictureCheck::SvgOfPictures || answer == QmlPictureCheck::SvgOfTwoHrefs;
}

// The name becomes part of the row's tag, and check derives the picture's address from that tag,
// so names have to differ from one another.
const char *answerName(QmlPictureCheck::Answer answer)
{
    switch (answer) {
    case QmlPictureCheck::SmallPicture:
        return "small picture";
    case QmlPictureCheck::GzipPictureOf1GiB:
        return "gzip picture inflating to 1 GiB";
    case QmlPictureCheck::BodyOf1GiB:
        return "body of 1 GiB";
    case QmlPictureCheck::RedirectToLocalPicture:
        return "302 to a local picture";
    case QmlPictureCheck::ChoicesWithLocalPicture:
        return "300 naming a local picture";
    case QmlPictureCheck::RedirectToFtp:
        return "302 to ftp";
    case QmlPictureCheck::OneByteEvery2s:
        return "one byte every 2 s";
    case QmlPictureCheck::SvgzOf512MiB:
        return "svgz inflating to 512 MiB";
    case QmlPictureCheck::PngOf20000Square:
        return "PNG of 20000 x 20000";
    case QmlPictureCheck::GifScreenOf16000Square:
        return "GIF on a screen of 16000 x 16000";
    case QmlPictureCheck::IconHoldingHugePng:
        return "icon holding a PNG of 20000 x 20000";
    case QmlPictureCheck::PngWithTextChunks:
        return "PNG with 100 zTXt chunks of 8 MB";
    case QmlPictureCheck::JpegOfEmptyScans:
        return "JPEG of 4096 x 4096 and 3,000 empty scans";
    case QmlPictureCheck::SvgOf20000Square:
        return "SVG of 20000 x 20000";
    case QmlPictureCheck::SvgOfPictures:
        return "SVG naming a local picture and holding a PNG of 10000 x 10000";
    case QmlPictureCheck::SvgOfCrossingPath:
        return "SVG of one path of 1000 crossing lines";
    case QmlPictureCheck::JpegWithStrayByte:
        return "JPEG of 32768 x 32768 with a stray byte";
    case QmlPictureCheck::JpegScansBehindEmptyApp1:
        return "JPEG of 10,000 empty scans behind an APP1 of length 0";
    case QmlPictureCheck::SvgOfTwoHrefs:
        return "SVG naming a local picture by a second href";
    }
    return "";
}

} // namespace

// The flag is kept beside the saved value because qgetenv gives empty bytes both for an unset
// variable and for one set to nothing, and the destructor has to tell them apart. A setup step
// that fails only warns here; it shows up later as failing rows.
QmlPictureCheck::QmlPictureCheck(qint64 pictureLimitBytes)
    : m_pictureLimitBytes(pictureLimitBytes)
    , m_savedIdleTimeout(qgetenv("TAVLO_IDLE_TIMEOUT_MS"))
    , m_idleTimeoutWasSet(qEnvironmentVariableIsSet("TAVLO_IDLE_TIMEOUT_MS"))
{
    qputenv("TAVLO_IDLE_TIMEOUT_MS", QByteArray::number(IdleTimeoutMs));
    m_localPicture = m_files.filePath(QStringLiteral("local.png"));
    QFile local(m_localPicture);
    if (!local.open(QIODevice::WriteOnly) || local.write(smallPng()) <= 0)
        qWarning("QmlPictureCheck: the local picture could not be written");
    // Closing flushes the picture to disk before anything can load it.
    local.close();
    // Sparse: the fake reads it from disk piece by piece.
    m_largeBody = m_files.filePath(QStringLiteral("large.png"));
    QFile large(m_largeBody);
    // The first 64 bytes come from a real PNG, so the body starts with a valid signature and
    // header; resize then extends the file to 1 GiB without writing the rest.
    if (!large.open(QIODevice::WriteOnly) || large.write(smallPng().left(64)) <= 0 || !large.resize(Gibibyte))
        qWarning("QmlPictureCheck: the large body could not be written");
    if (!m_ftpWitness.start())
        qWarning("QmlPictureCheck: the ftp witness did not start");
    if (!m_server.start())
        qWarning("QmlPictureCheck: the picture server did not start");
}

QmlPictureCheck::~QmlPictureCheck()
{
    if (m_idleTimeoutWasSet)
        qputenv("TAVLO_IDLE_TIMEOUT_MS", m_savedIdleTimeout);
    else
        qunsetenv("TAVLO_IDLE_TIMEOUT_MS");
}

void QmlPictureCheck::addRows(const QStringList &engines)
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("answer");
    for (const QString &engine : engines) {
        // Casting a counter to Answer works only while the values run without gaps from
        // SmallPicture to LastAnswer. Each engine gets the full set of rows.
        for (int answer = SmallPicture; answer <= LastAnswer; ++answer) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(answerName(Answer(answer)))))
                << engine << answer;
        }
    }
}

FakeResponse QmlPictureCheck::answerOf(Answer answer) const
{
    // Starts as a good answer, and each case changes only what it needs. Cases that leave the
    // headers alone are therefore sent as image/png.
    FakeResponse response{200, smallPng(), {{"Content-Type", "image/png"}}};
    switch (answer) {
    case SmallPicture:
        break;
    case GzipPictureOf1GiB:
        response.body = gzipOfZeros(Gibibyte);
        // With this header the inflating falls to the HTTP layer. The svgz case below sends gzip
        // bytes without it, so they reach the picture's decoder still packed.
        response.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        break;
    case BodyOf1GiB:
        // The body comes from the file instead, so the test process need not hold 1 GiB that would
        // count in its own peak.
        response.body.clear();
        response.bodyFile = m_largeBody;
        break;
    case RedirectToLocalPicture:
        response = FakeResponse{302, {}, {{"Location", QUrl::fromLocalFile(m_localPicture).toEncoded()}}};
        break;
    case ChoicesWithLocalPicture:
        response = FakeResponse{300, {}, {{"Location", QUrl::fromLocalFile(m_localPicture).toEncoded()}}};
        break;
    case RedirectToFtp:
        // The address points at the witness's own port, so following the redirect would raise the
        // connection count that check compares.
        response = FakeResponse{
            302, {}, {{"Location", "ftp://127.0.0.1:" + QByteArray::number(m_ftpWitness.port()) + "/avatar.png"}}};
        break;
    case OneByteEvery2s:
        // The body is the good small picture, so only its pace is at fault: one byte, then two
        // seconds of waiting.
        response.chunkSize = 1;
        response.chunkIntervalMs = 2000;
        break;
    case SvgzOf512MiB:
        // Half a MB: within the reply limit of every engine's tests.
        response.body = gzipOfZeros(Gibibyte / 2);
        response.headers = {{"Content-Type", "image/svg+xml"}};
        break;
    case PngOf20000Square:
        response.body = HostilePictures::palettePng(QSize(20000, 20000));
        break;
    case GifScreenOf16000Square:
        response.body = DecoderBombs::gifOnScreen(QSize(16000, 16000), QSize(1, 1));
        response.headers = {{"Content-Type", "image/gif"}};
        break;
    case IconHoldingHugePng:
        response.body = DecoderBombs::icoHolding(HostilePictures::palettePng(QSize(20000, 20000)));
        response.headers = {{"Content-Type", "image/x-icon"}};
        break;
    case PngWithTextChunks:
        response.body = smallPngWith(DecoderBombs::textChunks(100));
        break;
    case JpegOfEmptyScans:
        response.body = CameraPhotos::jpeg(QSize(4096, 4096), true, 3000);
        response.headers = {{"Content-Type", "image/jpeg"}};
        break;
    case SvgOf20000Square:
        response.body = HostilePictures::svg(QSize(20000, 20000));
        response.headers = {{"Content-Type", "image/svg+xml"}};
        break;
    case SvgOfPictures: {
        // One encoded PNG is named four times, and the local picture twice: as a plain path and as
        // a file address.
        const QString huge = DecoderBombs::dataAddress(HostilePictures::palettePng(QSize(10000, 10000)), "image/png");
        response.body = DecoderBombs::svgWithPictures(
            QSize(PictureSide, PictureSide),
            {m_localPicture, QUrl::fromLocalFile(m_localPicture).toString(), huge, huge, huge, huge});
        response.headers = {{"Content-Type", "image/svg+xml"}};
        break;
    }
    case SvgOfCrossingPath:
        response.body = DecoderBombs::svgOfPath(10000);
        response.headers = {{"Content-Type", "image/svg+xml"}};
        break;
    case JpegWithStrayByte: {
        const QByteArray jpeg = HostilePictures::jpegDeclaring(QSize(32768, 32768), true);
        // The zero byte goes right after the two-byte start marker, where the next marker is
        // expected.
        response.body = jpeg.left(2) + QByteArray(1, '\0') + jpeg.mid(2);
        response.headers = {{"Content-Type", "image/jpeg"}};
        break;
    }
    case JpegScansBehindEmptyApp1: {
        const QByteArray jpeg = CameraPhotos::jpeg(QSize(4096, 4096), true, 10000);
        // An APP1 segment whose length field is 0. A JPEG segment length counts its own two bytes,
        // so 2 is the least a valid one can say.
        response.body = jpeg.left(2) + QByteArray("\xff\xe1\x00\x00", 4) + jpeg.mid(2);
        response.headers = {{"Content-Type", "image/jpeg"}};
        break;
    }
    case SvgOfTwoHrefs: {
        // Must match the attribute as svgWithPictures writes it, byte for byte; otherwise replace
        // finds nothing and the second href, which holds the small picture, is never added.
        const QByteArray named = "xlink:href=\"" + m_localPicture.toUtf8() + "\"";
        response.body = DecoderBombs::svgWithPictures(QSize(PictureSide, PictureSide), {m_localPicture})
                            .replace(named, named + " href=\"" +
                                                DecoderBombs::dataAddress(smallPng(), "image/png").toUtf8() + "\"");
        response.headers = {{"Content-Type", "image/svg+xml"}};
        break;
    }
    }
    return response;
}

void QmlPictureCheck::check(QQmlEngine *engine, FakeHttpServer &server)
{
    QVERIFY(engine);
    QQmlComponent component(engine);
    // No source is set yet, so loading starts only in the callback, after the measuring has begun.
    // Turning the cache off keeps the Image from reusing a picture loaded before.
    component.setData("import QtQuick 2.15\nImage { cache: false }\n", QUrl());
    const std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    check(image.get(), server, [&image](const QUrl &address) { image->setProperty("source", address); });
}

void QmlPictureCheck::check(QQmlEngine *engine)
{
    check(engine, m_server);
}

void QmlPictureCheck::check(QObject *image, FakeHttpServer &server, const std::function<void(const QUrl &)> &load)
{
    QFETCH(int, answer);
    QVERIFY(image);
    // An address of its own for each row: an engine keeps what it loaded.
    const QString path = QStringLiteral("/pictures/%1.png").arg(qHash(QByteArray(QTest::currentDataTag())));
    server.setResponse("GET", path, answerOf(Answer(answer)));

    // The baselines are taken before the load: the ftp count to compare with at the end, the log
    // from here on, and the peak reset ahead of the resident size it is measured against.
    const int ftpConnections = m_ftpWitness.connectionCount();
    MessageCapture log;
    resetPeakMemory();
    const qint64 before = residentMemoryBytes();
    const qint64 cpuBefore = TestSupport::cpuMs();
    QElapsedTimer clock;
    clock.start();
    load(QUrl(server.baseUrl().toString() + path));
    // Any status but loading ends the wait, so load must have the image loading or finished when
    // it returns. The wait is three times the hostile limit, 24 s before Slowdown, so a slow
    // answer still gets its figures printed before the stricter checks below judge it.
    QVERIFY(QTest::qWaitFor([image] { return image->property("status").toInt() != ImageLoading; },
                            3 * HostileWithinMs * Slowdown));
    const qint64 elapsedMs = clock.elapsed();
    // The local variable hides the function of the same name from its own initialiser on, hence
    // the qualified call.
    const qint64 cpuMs = TestSupport::cpuMs() - cpuBefore;
    const qint64 grown = peakMemoryBytes() - before;
    const QStringList said = log.containing({QStringLiteral("QML Image")});
    qInfo("%s after %lld ms (%lld ms of processor time), the peak grew by %lld KiB: %s",
          image->property("status").toInt() == ImageReady ? "shown" : "failed", elapsedMs, cpuMs, grown / 1024,
          qPrintable(said.value(0)));

    // Goes by the order of the Answer values: where a new one is placed decides whether these
    // decoder limits apply. They hold for pictures that are shown as well as for those that fail.
    if (answer > PngOf20000Square) {
        QVERIFY2(cpuMs < DecoderCpuMs * Slowdown, QByteArray::number(cpuMs));
        QVERIFY2(grown < PeakAllowance, QByteArray::number(grown));
    }
    if (shows(Answer(answer))) {
        QCOMPARE(image->property("status").toInt(), ImageReady);
        // At its own size, or smaller where the Image asks for less.
        const QSize shown(image->property("implicitWidth").toInt(), image->property("implicitHeight").toInt());
        // The source is square, so a shown picture must be square too, and no wider than 48.
        QVERIFY2(shown.width() == shown.height() && shown.width() > 0 && shown.width() <= PictureSide,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        return;
    }
    QCOMPARE(image->property("status").toInt(), ImageError);
    QVERIFY2(!said.isEmpty(), "the failure is not in the log");
    QVERIFY2(elapsedMs < (answer == OneByteEvery2s ? TrickleWithinMs : HostileWithinMs) * Slowdown,
             QByteArray::number(elapsedMs));
    // Twice the body limit plus the allowance: with a limit of 8 MiB the peak may grow by less
    // than 16 + 48 = 64 MiB.
    QVERIFY2(grown < 2 * m_pictureLimitBytes + PeakAllowance, QByteArray::number(grown));
    // These bodies are small as sent and huge only once unpacked, so the body limit earns them no
    // extra room.
    if (answer == GzipPictureOf1GiB || answer == SvgzOf512MiB || answer == PngOf20000Square)
        QVERIFY2(grown < PeakAllowance, QByteArray::number(grown));
    // Answers that only the decoding stage can turn down must also have their reason logged, not
    // just the Image's own failure message.
    if (answer == SvgzOf512MiB || answer >= PngOf20000Square)
        QVERIFY2(!log.containing({QStringLiteral("is not shown")}).isEmpty(), "the reason is not in the log");
    // Compared for every failing row, though only the ftp redirect names the witness.
    QCOMPARE(m_ftpWitness.connectionCount(), ftpConnections);
}

} // namespace TestSupport
