#pragma once

#include "PPTData/PPTAudio.h"
#include "media/PlayerDrag.h"

#include <QImage>
#include <QMediaPlayer>
#include <QPointer>
#include <QQuickWidget>
#include <QStringList>
#include <QVariant>

#include <memory>

class FrameConverter;
class ImageProvider;
class QVideoFrame;
class VideoSurface;

// The board's video player: a QML face ("videoControlToolWidget.qml") over
// the frames of one video, which a media player delivers through the
// player's own surface; a converter turns them into pictures off the GUI
// thread, and an image provider hands them to the face. The file form plays a file the
// teacher adds; the courseware form plays the first file of a courseware
// element with its cue points (setVideoData). Drags of the player come out as
// offsets from the press point; full screen and screenshots are requests to
// the video item.
class VideoControlWidget : public QQuickWidget
{
    Q_OBJECT
public:
    using PPTAudio = Bralen::Kesh_Desktop::PPTData::PPTAudio;

    // The file form: plays path, half the screen large, in its middle.
    VideoControlWidget(QWidget *parent, QString path);
    // The courseware form: no player until setVideoData.
    explicit VideoControlWidget(QWidget *parent);
    ~VideoControlWidget() override;

    // Takes the element's audio data: cue strings from the first file's
    // markers, and a player on that file in the courseware media folder. A
    // name that leads out of the media folder plays nothing.
    void setVideoData(const PPTAudio &audio);

    bool isPlay() const;
    // The media back end gave up on the file.
    bool hasFailed() const { return m_failed; }
    // The picture scaled into the widget, keeping its proportions.
    QImage getFitWidgetSizeImage(const QImage &image) const;

    QMediaPlayer *player() const { return m_player; }
    QImage frame() const { return m_frame; }
    QStringList cueStrings() const { return m_cueStrings; }
    ImageProvider *provider() const { return m_provider; }
    VideoSurface *surface() const { return m_surface.get(); }
    FrameConverter *converter() const { return m_converter; }

public slots:
    // Plays or pauses through the face, which then shows the new state.
    void onVideoPlay(bool isPlay);

signals:
    void sigFullScreen(bool isFull);
    void sigVideoScreenShot(QPixmap pix);
    void sigInitSuccessful();
    void sigMove(double offsetX, double offsetY, bool isRecord);
    void callQmlRefeshImg();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSlider(qlonglong value);
    void onScreenFull(QVariant isFull);
    void onProgreen(QVariant seconds);
    void onVolum(QVariant volume);
    void onScreenShot();
    void onPressd(QVariant MouseX, QVariant MouseY);
    void onMoved(QVariant MouseX, QVariant MouseY);
    void onReleased(QVariant MouseX, QVariant MouseY);
    void onPlay(QVariant isPlay);
    void onDotStr(QVariant cue);

private:
    void initFace();
    void connectFace();
    // A player without media or video output.
    void createPlayer();
    // The media, and the player's frames to the surface.
    void load(const QMediaContent &media);
    void onFrame(QVideoFrame &frame);
    void onConverted(const QImage &frame, const QImage &fitted, const QSize &box);
    void onMediaStatus();
    void showDuration();
    // Logs why the back end cannot play the file and says so on the face.
    void showFailure(const QString &reason);
    void refitFrame();
    QVariant callFace(const char *function, const QVariant &first, const QVariant &second = QVariant());
    QPoint globalPoint(const QVariant &x, const QVariant &y) const;

    QPointer<QMediaPlayer> m_player;
    QImage m_frame;
    PlayerDrag m_drag{[this](double dx, double dy, bool isRecord) { emit sigMove(dx, dy, isRecord); }};
    PPTAudio m_audio;
    QStringList m_cueStrings;
    ImageProvider *m_provider = nullptr;
    std::unique_ptr<VideoSurface> m_surface;
    FrameConverter *m_converter = nullptr;
    bool m_failed = false;
};
