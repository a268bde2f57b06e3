// The video player plays the containers and codecs a teacher brings, through
// the real media back end: clips made at test time by the board's own AVI
// writer and by GStreamer's command line, with and without a sound track
// (this machine has no sound device).

#include "MediaTestKit.h"

#include "media/VideoControlWidget.h"

#include "MediaFixtures.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace MediaTestKit;

namespace {

// Sets the length of every clip here. It has to stay a single digit, because the expected time
// text puts it behind a fixed 0, and above 1.5, because the test waits for position 1500 ms.
constexpr int ClipSeconds = 4;

// 60 pictures at 15 a second. The text ends in an open "!" so that the encoder's name can be
// appended directly.
QString pictures()
{
    return QStringLiteral("videotestsrc pattern=ball num-buffers=%1 ! "
                          "video/x-raw,width=320,height=180,framerate=15/1 ! ")
        .arg(ClipSeconds * 15);
}

// A second branch for the muxer that the picture branch names "mux". With 1024 samples a buffer, 4
// * 44100 / 1024 is cut to 172 buffers, about 3.99 seconds, so the sound does not outlast the
// pictures.
QString sound()
{
    return QStringLiteral(" audiotestsrc num-buffers=%1 ! audioconvert ! avenc_aac ! aacparse ! mux.")
        .arg(ClipSeconds * 44100 / 1024);
}

// Each frame gets its own number and hue, so two moments of the clip cannot look alike. The
// remainder keeps the hue below 360: frame 16 gives 368 and so 8.
QImage numberedFrame(int frame)
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(frame * 23 % 360, 200, 220));
    QPainter(&image).drawText(image.rect(), Qt::AlignCenter, QString::number(frame));
    return image;
}

QString shownTime(VideoControlWidget &widget)
{
    return faceProperty(&widget, "text", "timeText").toString();
}

} // namespace

class VideoFormatsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clipsPlayWithMovingPictures_data();
    void clipsPlayWithMovingPictures();

private:
    QTemporaryDir m_dir;
};

void VideoFormatsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void VideoFormatsTest::clipsPlayWithMovingPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QString>("encoder");
    // The name is empty when no encoder is found. The pipelines below are then unusable, but the
    // test stops at its encoder check before it launches one.
    const QString h264 = TestSupport::firstGstElement(TestSupport::h264Encoders());
    // The board's own writer: no GStreamer needed.
    QTest::newRow("Motion-JPEG AVI") << "clip.avi" << QString() << QString();
    QTest::newRow("H.264 MP4") << "h264.mp4" << pictures() + h264 + " ! h264parse ! mp4mux name=mux" << h264;
    // Needs two encoders but has one column for them: without avenc_aac the column is emptied, so
    // the row fails with the message about missing encoders and not on a broken pipeline.
    QTest::newRow("H.264 MP4 with AAC sound")
        << "sound.mp4" << pictures() + h264 + " ! h264parse ! mp4mux name=mux" + sound()
        << (TestSupport::hasGstElement(QStringLiteral("avenc_aac")) ? h264 : QString());
}

void VideoFormatsTest::clipsPlayWithMovingPictures()
{
    QFETCH(QString, file);
    QFETCH(QString, pipeline);
    QFETCH(QString, encoder);
    const QString path = m_dir.filePath(file);
    // An empty pipeline stands for the board's own writer. The other rows first check their tools,
    // so a missing package fails the row with its name.
    if (pipeline.isEmpty()) {
        QVERIFY(TestSupport::writeMjpegAvi(path, QSize(320, 180), 15, ClipSeconds * 15, numberedFrame));
    } else {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty(),
                 "gst-launch-1.0 (gstreamer1.0-tools, scripts/test-packages.txt) is missing: no clip to play");
        QVERIFY2(!encoder.isEmpty(), "GStreamer has no encoder for this clip here (H.264: openh264enc of "
                                     "gstreamer1.0-plugins-bad, x264enc or avenc_h264; AAC: avenc_aac of "
                                     "gstreamer1.0-libav)");
        QVERIFY2(TestSupport::gstLaunch(pipeline, path), qPrintable(pipeline));
    }

    VideoControlWidget widget(nullptr, path);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy loaded(&widget, &VideoControlWidget::sigInitSuccessful);
    QVERIFY(loaded.wait(LoadTimeoutMs));
    QCOMPARE(shownTime(widget), QString("00:00/00:0%1").arg(ClipSeconds));

    widget.onVideoPlay(true);
    // Both are awaited, since the position can advance before the first frame has been converted.
    QTRY_VERIFY_WITH_TIMEOUT(widget.player()->position() >= 300 && !widget.frame().isNull(), LoadTimeoutMs);
    // QImage shares its data implicitly, so this copy keeps the early picture while the widget
    // moves on to later frames.
    const QImage early = widget.frame();
    saveScreen(QStringLiteral("playing-%1-early").arg(file));
    // The position moves on, the face follows it and the pictures change.
    QTRY_VERIFY_WITH_TIMEOUT(widget.player()->position() >= 1500, LoadTimeoutMs);
    // The label counts whole seconds, so it can differ from the start text only after the first
    // second; it is polled because it follows the player's updates.
    QTRY_VERIFY(shownTime(widget) != QString("00:00/00:0%1").arg(ClipSeconds));
    QVERIFY(widget.frame() != early);
    saveScreen(QStringLiteral("playing-%1-later").arg(file));
    QVERIFY(!widget.hasFailed());
    widget.onVideoPlay(false);
}

TAVLO_TEST_CLASS(VideoFormatsTest);
#include "tst_VideoFormats.moc"
