// The video player widget against real GStreamer playback of Motion-JPEG
// clips made at test time.

#include "MediaTestKit.h"

#include "canvas/SizeControl.h"
#include "media/FrameConverter.h"
#include "media/ImageProvider.h"
#include "media/VideoControlWidget.h"
#include "media/VideoSurface.h"

#include "MediaFixtures.h"
#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace MediaTestKit;
using PPTAudio = Bralen::Kesh_Desktop::PPTData::PPTAudio;

namespace {

// Builds the data of a courseware video with a single AudioInfo entry. The cues keep their order,
// so the second string becomes the button found as "cue1". The file name is a bare one, looked up
// in the media folder that initTestCase sets.
PPTAudio videoData(const QString &fileName, const QStringList &cues)
{
    Bralen::Kesh_Desktop::PPTData::PPTAudioInfo info;
    info.filename = fileName;
    for (const QString &cue : cues) {
        Bralen::Kesh_Desktop::PPTData::PPTAudioDot dot;
        dot.dotstr = cue;
        info.dots << dot;
    }
    PPTAudio audio;
    audio.AudioInfo << info;
    return audio;
}

// The spy counts what is emitted from this call on and needs the event loop to run; the result is
// false when nothing arrives within LoadTimeoutMs.
bool waitLoaded(VideoControlWidget &widget)
{
    QSignalSpy loaded(&widget, &VideoControlWidget::sigInitSuccessful);
    return loaded.count() > 0 || loaded.wait(LoadTimeoutMs);
}

// Gives the item's middle in scene coordinates, which in a QQuickWidget are also the widget
// coordinates that QTest::mouseClick takes. An item that is not found gives (0, 0), so a click
// would land in the top left corner instead of failing by itself.
QPoint centreOf(QQuickWidget *widget, const char *item)
{
    QQuickItem *found = faceItem(widget, item);
    return found ? found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint() : QPoint();
}

// Shows the face and lets its first pictures render before any player
// loads: the video sink gives up on a surface that the GUI thread does not
// start within a second.
void showFace(QWidget &widget)
{
    widget.show();
    // A failed check returns from this helper, not from the calling test: the test counts as
    // failed but its remaining lines still run.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(200);
}

} // namespace

// Each test builds its own widget and drives it in one of three ways: by emitting the face's
// signals, by real mouse events, or by presenting frames straight to its surface. The clips and
// the media folder are shared and are made once in initTestCase. Player state changes through the
// event loop, so checks on it are polled, while plain signal forwarding is checked at once.
class VideoControlWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedClipShowsItsTimesAndFollowsSeeks();
    void cuePointSeeksPlaysAndLightsItsButton();
    void badCueStringsNeitherSeekNorPlay();
    void dragsReportOffsetsFromThePressPoint();
    void fullScreenIgnoresDragsAndLeavesOnDoubleClick();
    void barHidesFourSecondsAfterTouchWhilePlayingOnly();
    void framesFitTheWidgetAndFollowResizes();
    void unconvertibleFramesKeepTheLastPicture();
    void framesArrivingWhileOneConvertsKeepOnlyTheNewest();
    void screenshotNeedsAFrame();
    void endOfMediaShowsPaused();
    void mediaNamesStayInTheMediaFolder_data();
    void mediaNamesStayInTheMediaFolder();

private:
    // Holds the media folder and, beside it, the file that mediaNamesStayInTheMediaFolder must not
    // reach. It is deleted together with the test object.
    QTemporaryDir m_dir;
    QString m_longClip;  // 187 s at 2 frames/s
    QString m_shortClip; // 1 s at 10 frames/s
};

void VideoControlWidgetTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath("media"));
    m_longClip = m_dir.filePath("media/long.avi");
    m_shortClip = m_dir.filePath("media/short.avi");
    // 374 frames at 2 a second last 187 seconds, which the tests expect to read as 03:07. The clip
    // is long so that seeking and playing do not run into its end.
    QVERIFY(TestSupport::writeMjpegAvi(m_longClip, QSize(320, 180), 2, 374));
    QVERIFY(TestSupport::writeMjpegAvi(m_shortClip, QSize(320, 180), 10, 10));
    // SizeControl is a singleton, so the folder holds for every widget made afterwards. Names
    // given through setVideoData are resolved against it; the constructor takes a full path
    // instead.
    SizeControl::getInstance()->setMediaFilePath(m_dir.filePath("media"));
}

void VideoControlWidgetTest::loadedClipShowsItsTimesAndFollowsSeeks()
{
    VideoControlWidget widget(nullptr, m_longClip);
    QVERIFY(widget.rootObject());
    // The default size centred on a 1920 by 1080 board: (1920 - 960) / 2 = 480 and (1080 - 540) /
    // 2 = 270.
    QCOMPARE(widget.size(), QSize(960, 540));
    QCOMPARE(widget.pos(), QPoint(480, 270));
    QVERIFY(waitLoaded(widget));
    QCOMPARE(faceProperty(&widget, "text", "timeText").toString(), QString("00:00/03:07"));
    QCOMPARE(faceProperty(&widget, "from", "progress").toInt(), 0);
    QCOMPARE(faceProperty(&widget, "to", "progress").toInt(), 187);
    // No cue strings: one row of 40.
    QCOMPARE(faceProperty(&widget, "height", "videoTool").toInt(), 40);

    // As the slider does: the face shows playing, then asks for the position.
    faceItem(&widget)->setProperty("isPlay", true);
    // The face speaks in whole seconds and the player in milliseconds: 65 here is shown as 01:05.
    QVERIFY(emitFace(&widget, "sigProgreen", {65}));
    QVERIFY(widget.isPlay());
    // Label and slider are polled in one condition, because both follow the player's position,
    // which changes some time after the seek is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(faceProperty(&widget, "text", "timeText").toString() == "01:05/03:07" &&
                                 faceProperty(&widget, "value", "progress").toInt() == 65,
                             LoadTimeoutMs);
    widget.onVideoPlay(false);
    QTRY_VERIFY(!widget.isPlay());
}

void VideoControlWidgetTest::cuePointSeeksPlaysAndLightsItsButton()
{
    VideoControlWidget widget(nullptr);
    showFace(widget);
    widget.setVideoData(videoData("long.avi", {"0:10", "1:30"}));
    QCOMPARE(widget.cueStrings(), QStringList({"0:10", "1:30"}));
    QVERIFY(waitLoaded(widget));
    // Cue strings make the bar 32 higher than the 40 it has without them.
    QCOMPARE(faceProperty(&widget, "height", "videoTool").toInt(), 72);
    QVERIFY(faceItem(&widget, "cue1"));

    // A real click, so the whole path from the button through the face to the player is covered.
    // "cue1" counts from zero and carries "1:30", that is 90 seconds or 90000 ms.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, centreOf(&widget, "cue1"));
    QTRY_VERIFY(widget.isPlay());
    QCOMPARE(faceProperty(&widget, "isPlay").toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(widget.player()->position() >= 90000, LoadTimeoutMs);
    // The clip goes on playing after the seek, so the position is held to a range: five seconds of
    // slack above the cue, far from the end at 187 seconds.
    QVERIFY(widget.player()->position() < 95000);
    QCOMPARE(faceProperty(&widget, "mCurrNode").toInt(), 1);
    // The border is a grouped QML property and arrives as an object, whose colour has to be read
    // in a second step.
    auto *border = qvariant_cast<QObject *>(faceProperty(&widget, "border", "cue1"));
    QVERIFY(border);
    QCOMPARE(border->property("color").value<QColor>(), QColor("#FFFFFF"));
    widget.onVideoPlay(false);
}

// The strings are sent through the face's signal, so no cue buttons are needed and the widget's
// own parsing is what gets tested.
void VideoControlWidgetTest::badCueStringsNeitherSeekNorPlay()
{
    VideoControlWidget widget(nullptr);
    widget.setVideoData(videoData("long.avi", {}));
    QVERIFY(waitLoaded(widget));
    // Among the cases are a number without a colon, letters, three parts and negative minutes. The
    // same widget takes them one after another, so a seek caused by one would also show in the
    // checks of the next.
    for (const char *cue : {"90", "", "a:b", "1:2:3", "-1:00"}) {
        QVERIFY(emitFace(&widget, "sigDotStr", {QString::fromLatin1(cue)}));
        QVERIFY2(!widget.isPlay(), cue);
        QCOMPARE(widget.player()->position(), qint64(0));
        QCOMPARE(faceProperty(&widget, "isPlay").toBool(), false);
    }
}

void VideoControlWidgetTest::dragsReportOffsetsFromThePressPoint()
{
    VideoControlWidget widget(nullptr);
    QSignalSpy moves(&widget, &VideoControlWidget::sigMove);

    // The press only sets the origin and reports nothing. Each later offset is measured from it,
    // not from the move before: 60 - 10 = 50, then 110 - 10 = 100. The release repeats the last
    // offset with the flag true, which marks the drag as finished.
    QVERIFY(emitFace(&widget, "sigPressd", {10, 10}));
    QVERIFY(emitFace(&widget, "sigMoved", {60, 10}));
    QVERIFY(emitFace(&widget, "sigMoved", {110, 10}));
    QVERIFY(emitFace(&widget, "sigReleased", {110, 10}));
    QCOMPARE(moves.count(), 3);
    QCOMPARE(moves.at(0), QVariantList({50.0, 0.0, false}));
    QCOMPARE(moves.at(1), QVariantList({100.0, 0.0, false}));
    QCOMPARE(moves.at(2), QVariantList({100.0, 0.0, true}));

    // A click without movement records nothing; a release without a press is ignored.
    moves.clear();
    QVERIFY(emitFace(&widget, "sigPressd", {40, 40}));
    QVERIFY(emitFace(&widget, "sigReleased", {40, 40}));
    // The first release ended the press, so this one has no origin to measure from, although it
    // lies 50 away from the last point.
    QVERIFY(emitFace(&widget, "sigReleased", {90, 90}));
    QCOMPARE(moves.count(), 0);
}

// Nobody is connected to sigFullScreen here, so the widget stays in its own window and only the
// face changes its state. The spies show what a host would be told.
void VideoControlWidgetTest::fullScreenIgnoresDragsAndLeavesOnDoubleClick()
{
    VideoControlWidget widget(nullptr);
    showFace(widget);
    QSignalSpy moves(&widget, &VideoControlWidget::sigMove);
    QSignalSpy fullScreen(&widget, &VideoControlWidget::sigFullScreen);

    QTest::mouseClick(&widget, Qt::LeftButton, {}, centreOf(&widget, "fullScreenIcon"));
    QCOMPARE(fullScreen.count(), 1);
    QCOMPARE(fullScreen.takeFirst().at(0).toBool(), true);
    QCOMPARE(faceProperty(&widget, "height", "videoTool").toInt(), 40);
    QCOMPARE(faceProperty(&widget, "width", "videoTool").toInt(), 640);

    const QPoint start(200, 150);
    QTest::mousePress(&widget, Qt::LeftButton, {}, start);
    // The event names the left button as held, which makes it a drag and not a hover. Outside full
    // screen such a move would be reported through sigMove.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(80, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, start + QPoint(80, 0));
    QCOMPARE(moves.count(), 0);
    QCOMPARE(fullScreen.count(), 0);

    QTest::mouseDClick(&widget, Qt::LeftButton, {}, start);
    // Completes the double click; this release must not be taken for the end of a drag either.
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, start);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(fullScreen.count(), 1);
    QCOMPARE(fullScreen.takeFirst().at(0).toBool(), false);
    QCOMPARE(faceProperty(&widget, "isFull").toBool(), false);
}

// Two widgets get the same touch and differ in that one plays, so the paused one serves as the
// control.
void VideoControlWidgetTest::barHidesFourSecondsAfterTouchWhilePlayingOnly()
{
    VideoControlWidget playing(nullptr, m_longClip);
    VideoControlWidget paused(nullptr);
    for (VideoControlWidget *widget : {&playing, &paused}) {
        widget->resize(480, 270);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
    }
    QVERIFY(waitLoaded(playing));
    playing.onVideoPlay(true);
    QTRY_VERIFY(playing.isPlay());

    QTest::mouseClick(&playing, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(&paused, Qt::LeftButton, {}, QPoint(20, 20));
    QElapsedTimer touched;
    touched.start();
    // Hidden after its time, not before; the wait only stops a hang.
    QTRY_VERIFY_WITH_TIMEOUT(!faceProperty(&playing, "visible", "videoTool").toBool(), 30000);
    QVERIFY2(touched.elapsed() >= 4000, QByteArray::number(touched.elapsed()));
    // The paused widget was touched before the clock started, so by now it too has had at least
    // four seconds in which to hide its bar.
    QVERIFY(faceProperty(&paused, "visible", "videoTool").toBool());
    playing.onVideoPlay(false);
}

void VideoControlWidgetTest::framesFitTheWidgetAndFollowResizes()
{
    // Starts before the widget exists, so messages from loading the face are captured as well.
    MessageCapture log;
    VideoControlWidget widget(nullptr);
    widget.resize(960, 600);
    showFace(widget);
    QVERIFY(widget.provider()->image().isNull());
    // Without a frame the face asks for no picture (it would fail to load).
    widget.resize(800, 600);
    widget.resize(960, 600);
    // Gives the QML engine time to try a picture and log the failure; without the wait the log
    // could be empty merely because nothing had run yet.
    QTest::qWait(50);
    QCOMPARE(log.containing({"image://"}), QStringList());
    widget.setVideoData(videoData("long.avi", {}));
    // The smaller of the two scales wins: 960 / 1920 = 0.5 against 600 / 1080 = 0.56, so the
    // picture becomes 960 by 540 and leaves 60 of the height free.
    QCOMPARE(widget.getFitWidgetSizeImage(QImage(1920, 1080, QImage::Format_ARGB32)).size(), QSize(960, 540));

    QVERIFY(waitLoaded(widget));
    widget.onVideoPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.frame().isNull(), LoadTimeoutMs);
    widget.onVideoPlay(false);
    QTRY_VERIFY(!widget.isPlay());
    QCOMPARE(widget.frame().size(), QSize(320, 180));
    // Two pictures are kept: frame() as it was decoded and the provider's copy fitted to the
    // widget. Here 320 by 180 grows by 960 / 320 = 3.
    QCOMPARE(widget.provider()->image().size(), QSize(960, 540));

    QSignalSpy reloads(&widget, &VideoControlWidget::callQmlRefeshImg);
    widget.resize(480, 600);
    // Playback is paused, so no new frame can bring the new size; the resize itself must refit the
    // kept frame. The width decides: 480 / 320 = 1.5 gives 480 by 270.
    QCOMPARE(widget.provider()->image().size(), QSize(480, 270));
    QVERIFY(reloads.count() >= 1);
    // The frame keeps its full resolution for screenshots.
    QCOMPARE(widget.frame().size(), QSize(320, 180));
}

void VideoControlWidgetTest::unconvertibleFramesKeepTheLastPicture()
{
    // A player on a missing file: the only frames are the ones given here.
    VideoControlWidget widget(nullptr);
    widget.setVideoData(videoData("none.avi", {}));
    widget.resize(640, 360);
    QImage red(64, 36, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(widget.surface()->present(QVideoFrame(red)));
    // present() only hands the frame over and the conversion finishes later, hence the polling.
    // The 64 by 36 picture then fits 640 by 360 exactly, ten times as large.
    QTRY_COMPARE(widget.frame().size(), QSize(64, 36));
    QCOMPARE(widget.provider()->image().size(), QSize(640, 360));

    for (QVideoFrame::PixelFormat format : {QVideoFrame::Format_Jpeg, QVideoFrame::Format_AdobeDng}) {
        // The buffer is valid, with 64 * 4 bytes a line and 36 lines, but is never filled with a
        // picture. The surface therefore accepts the frame and the failure happens in the
        // converter, which is the case wanted here.
        QVideoFrame broken(64 * 36 * 4, QSize(64, 36), 64 * 4, format);
        QVERIFY(broken.isValid());
        QVERIFY(widget.surface()->present(broken));
        // Until the converter is idle the old picture would be there anyway, and the checks below
        // would prove nothing.
        QTRY_VERIFY(widget.converter()->isIdle());
        QCOMPARE(widget.frame().size(), QSize(64, 36));
        QCOMPARE(widget.frame().pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(widget.provider()->image().size(), QSize(640, 360));
    }
    // An invalid frame is turned away by the surface itself and does not reach the converter.
    QVERIFY(!widget.surface()->present(QVideoFrame()));
}

void VideoControlWidgetTest::framesArrivingWhileOneConvertsKeepOnlyTheNewest()
{
    VideoControlWidget widget(nullptr);
    widget.setVideoData(videoData("none.avi", {}));
    widget.resize(640, 360);
    QSignalSpy reloads(&widget, &VideoControlWidget::callQmlRefeshImg);
    // Handed on without the event loop running: the first converts, the
    // second waits and the third takes its place.
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage picture(64, 36, QImage::Format_ARGB32);
        picture.fill(colour);
        QVERIFY(widget.surface()->present(QVideoFrame(picture)));
    }
    QTRY_VERIFY(widget.converter()->isIdle());
    // One reload for red and one for blue. Green was replaced while it waited, so it was neither
    // converted nor shown.
    QCOMPARE(reloads.count(), 2);
    QCOMPARE(widget.frame().pixelColor(10, 10), QColor(Qt::blue));

    // A resize while a frame converts: the picture fits the new size.
    QImage wide(320, 180, QImage::Format_ARGB32);
    wide.fill(Qt::yellow);
    QVERIFY(widget.surface()->present(QVideoFrame(wide)));
    // Comes before the event loop can deliver the result. In a widget of 320 by 360 the picture
    // keeps its 320 by 180; fitted to the old size it would be 640 by 360.
    widget.resize(320, 360);
    QTRY_VERIFY(widget.converter()->isIdle());
    QCOMPARE(widget.frame().size(), QSize(320, 180));
    QCOMPARE(widget.provider()->image().size(), QSize(320, 180));
}

void VideoControlWidgetTest::screenshotNeedsAFrame()
{
    // A courseware video whose file is missing never shows a frame.
    VideoControlWidget widget(nullptr);
    widget.setVideoData(videoData("none.avi", {}));
    QSignalSpy shots(&widget, &VideoControlWidget::sigVideoScreenShot);
    QVERIFY(emitFace(&widget, "sigScreenShot"));
    QCOMPARE(shots.count(), 0);

    VideoControlWidget playing(nullptr);
    showFace(playing);
    playing.setVideoData(videoData("long.avi", {}));
    QSignalSpy playingShots(&playing, &VideoControlWidget::sigVideoScreenShot);
    QVERIFY(waitLoaded(playing));
    playing.onVideoPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(!playing.frame().isNull(), LoadTimeoutMs);
    playing.onVideoPlay(false);
    QVERIFY(emitFace(&playing, "sigScreenShot"));
    QCOMPARE(playingShots.count(), 1);
    // The screenshot is taken from the decoded frame, so it has the clip's resolution whatever the
    // size of the widget.
    QCOMPARE(playingShots.at(0).at(0).value<QPixmap>().size(), QSize(320, 180));
}

// Nothing pauses this player: the one second clip runs out, and both the face and isPlay() must
// follow by themselves.
void VideoControlWidgetTest::endOfMediaShowsPaused()
{
    VideoControlWidget widget(nullptr, m_shortClip);
    QVERIFY(waitLoaded(widget));
    widget.onVideoPlay(true);
    QTRY_VERIFY(widget.isPlay());
    QCOMPARE(faceProperty(&widget, "isPlay").toBool(), true);
    // The check above saw the face playing, so this wait cannot succeed on the state from before
    // the start.
    QTRY_VERIFY_WITH_TIMEOUT(!faceProperty(&widget, "isPlay").toBool(), LoadTimeoutMs);
    QVERIFY(!widget.isPlay());
    QCOMPARE(faceProperty(&widget, "source", "bigPlay").toUrl(), QUrl("qrc:/video/qv_videoplay@2x.png"));
}

void VideoControlWidgetTest::mediaNamesStayInTheMediaFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plays");
    QTest::newRow("plain name") << "short.avi" << true;
    QTest::newRow("parent folder") << "../outside.avi" << false;
    // On Linux a back slash is an ordinary character in a file name, not a step to the parent
    // folder, yet the name is expected to be refused as well.
    QTest::newRow("back slash") << "..\\outside.avi" << false;
    QTest::newRow("sub folder") << "sub/short.avi" << false;
    QTest::newRow("link leading out") << "link.avi" << false;
    QTest::newRow("missing") << "none.avi" << false;
}

void VideoControlWidgetTest::mediaNamesStayInTheMediaFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, plays);
    // The file really exists beside the media folder, so the rows that point to it test where a
    // name leads and not whether something is there. It is copied once and shared by the rows.
    const QString outside = m_dir.filePath("outside.avi");
    if (!QFile::exists(outside))
        QVERIFY(QFile::copy(m_shortClip, outside));
    // From the second row on the link is already there and the call returns false, which does no
    // harm, so the result is not checked.
    QFile::link(outside, m_dir.filePath("media/link.avi"));

    VideoControlWidget widget(nullptr);
    widget.setVideoData(videoData(name, {}));
    // A refused name leaves the player without any media, and both checks hold directly after
    // setVideoData, with no loading awaited.
    QCOMPARE(widget.player()->media().isNull(), !plays);
    // A name it refuses says so on the player.
    QCOMPARE(widget.hasFailed(), !plays);
    // The player gets the resolved path. Comparing canonical paths keeps the row right even when
    // the temporary folder is itself reached through a link.
    if (plays)
        QCOMPARE(widget.player()->media().request().url(),
                 QUrl::fromLocalFile(QFileInfo(m_shortClip).canonicalFilePath()));
}

TAVLO_TEST_CLASS(VideoControlWidgetTest);
#include "tst_VideoControlWidget.moc"
