// Starting the players: a new player costs the GUI thread no waits for
// devices, a file item stands on the page at once and learns its duration
// afterwards, and a file the back end cannot play says so on the player and
// in the log.

#include "MediaTestKit.h"

#include "media/AudioControlWidget.h"
#include "media/AudioItem.h"
#include "media/MediaBackend.h"
#include "media/MediaConstants.h"
#include "media/VideoControlWidget.h"
#include "media/VideoItem.h"

#include "MediaFixtures.h"
#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace MediaTestKit;

namespace {

// A board player made on the GUI thread before any of it loads; a new media
// player costs a few milliseconds, the face a few tens.
constexpr qint64 MakingLimitMs = 1000;

enum class Kind { Audio, Video };

std::unique_ptr<QQuickWidget> makePlayer(Kind kind, const QString &path)
{
    if (kind == Kind::Audio)
        return std::make_unique<AudioControlWidget>(nullptr, path);
    return std::make_unique<VideoControlWidget>(nullptr, path);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class MediaStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void makingAPlayerWaitsForNoDevice_data();
    void makingAPlayerWaitsForNoDevice();
    void fileItemsStandOnThePageAtOnce_data();
    void fileItemsStandOnThePageAtOnce();
    void unplayableFilesSaySoAndLogWhy_data();
    void unplayableFilesSaySoAndLogWhy();

private:
    QTemporaryDir m_dir;
    QString m_tone;
    QString m_clip;
};

void MediaStartTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = m_dir.filePath("tone.wav");
    m_clip = m_dir.filePath("clip.avi");
    QVERIFY(TestSupport::writeTone(m_tone, 3));
    QVERIFY(TestSupport::writeMjpegAvi(m_clip, QSize(320, 180), 10, 30));
    // The board warms the back end up when it starts; what follows is what
    // each player costs afterwards.
    MediaBackend::warmUpPlayers();
    QTest::qWait(100);
}

void MediaStartTest::makingAPlayerWaitsForNoDevice_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("audio") << Kind::Audio << "tone.wav";
    QTest::newRow("video") << Kind::Video << "clip.avi";
}

void MediaStartTest::makingAPlayerWaitsForNoDevice()
{
    QFETCH(Kind, kind);
    QFETCH(QString, file);
    // Each new media player once looked for display devices that this
    // machine has not, waiting seconds on the GUI thread. The file loads on
    // the turn after the player is made.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer making;
        making.start();
        std::unique_ptr<QQuickWidget> player = makePlayer(kind, m_dir.filePath(file));
        QCoreApplication::processEvents();
        const qint64 took = making.elapsed();
        QVERIFY2(took < MakingLimitMs, qPrintable(QString("player %1 took %2 ms").arg(round).arg(took)));
    }
}

void MediaStartTest::fileItemsStandOnThePageAtOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRectF>("place");
    QTest::addColumn<QString>("duration");
    // Audio: the collapsed face (130 x 68) in the middle of the screen;
    // video: half the screen in its middle.
    QTest::newRow("audio") << Kind::Audio << QRectF(895, 506, 130, 68) << "00:03";
    QTest::newRow("video") << Kind::Video << QRectF(480, 270, 960, 540) << "00:03";
}

void MediaStartTest::fileItemsStandOnThePageAtOnce()
{
    QFETCH(Kind, kind);
    QFETCH(QRectF, place);
    QFETCH(QString, duration);
    MediaScene scene;
    QGraphicsView view(&scene);
    view.setGeometry(0, 0, 1920, 1080);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    BaseGraphicsItem *item = nullptr;
    QQuickWidget *player = nullptr;
    if (kind == Kind::Audio) {
        scene.addAudio(m_tone);
        auto *audio = scene.itemsOf<AudioItem>().value(0);
        QVERIFY(audio);
        item = audio;
        player = audio->player();
    } else {
        scene.addVideo(m_clip);
        auto *video = scene.itemsOf<VideoItem>().value(0);
        QVERIFY(video);
        item = video;
        player = video->player();
    }
    // Before the back end has even looked at the file.
    QCOMPARE(item->boundingRect(), place);
    QVERIFY(player->isVisible());

    const auto shownDuration = [kind, player] {
        return kind == Kind::Audio ? static_cast<AudioControlWidget *>(player)->getDurationTime()
                                   : faceProperty(player, "videoDuration").toString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownDuration(), duration, LoadTimeoutMs);
    QCOMPARE(item->boundingRect(), place);
    // A paused video shows its first frame, not a black player.
    if (kind == Kind::Video)
        QTRY_VERIFY_WITH_TIMEOUT(!static_cast<VideoControlWidget *>(player)->frame().isNull(), LoadTimeoutMs);
    if (kind == Kind::Audio) {
        // Expanded, the face shows the duration.
        faceItem(player)->setProperty("isMore", true);
        QMetaObject::invokeMethod(faceItem(player), "resizePlayer");
        QTest::qWait(300);
    }
    saveScreen(QStringLiteral("inserted-%1").arg(QTest::currentDataTag()));
}

void MediaStartTest::unplayableFilesSaySoAndLogWhy_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("audio, not a sound") << Kind::Audio << "noise.mp3" << QByteArray(4096, 'x');
    QTest::newRow("video, not a video") << Kind::Video << "noise.mp4" << QByteArray(4096, 'x');
    QTest::newRow("audio, missing") << Kind::Audio << "gone.wav" << QByteArray();
    QTest::newRow("video, missing") << Kind::Video << "gone.avi" << QByteArray();
}

void MediaStartTest::unplayableFilesSaySoAndLogWhy()
{
    QFETCH(Kind, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    const QString path = m_dir.filePath(file);
    if (!contents.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    MessageCapture log;
    std::unique_ptr<QQuickWidget> player = makePlayer(kind, path);
    player->show();
    QVERIFY(QTest::qWaitForWindowExposed(player.get()));
    const QString cannotPlay = QString::fromUtf8(MediaConstants::CannotPlayText);

    if (kind == Kind::Audio) {
        auto *audio = static_cast<AudioControlWidget *>(player.get());
        QTRY_COMPARE_WITH_TIMEOUT(audio->message(), cannotPlay, LoadTimeoutMs);
        // The face makes room for the message under the button.
        QTRY_VERIFY(faceProperty(audio, "visible", "messageRow").toBool());
        QTRY_COMPARE(audio->height(), 68 + 26);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(faceProperty(player.get(), "text", "messageText").toString(), cannotPlay,
                                  LoadTimeoutMs);
        QVERIFY(faceProperty(player.get(), "visible", "messageText").toBool());
        QVERIFY(static_cast<VideoControlWidget *>(player.get())->hasFailed());
    }
    const QStringList reasons = log.containing({QStringLiteral("cannot play")});
    QVERIFY2(!reasons.isEmpty(), "no reason in the log");
    QVERIFY2(reasons.first().contains(file), qPrintable(reasons.first()));
}

TAVLO_TEST_CLASS(MediaStartTest);
#include "tst_MediaStart.moc"
