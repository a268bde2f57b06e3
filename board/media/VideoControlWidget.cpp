/*
 * Joins a QML face to a QMediaPlayer. Frames go from the player through the surface to the
 * converter, then as a fitted picture to the image provider, after which a signal tells the face
 * to load it. The face's signals come back by name to the slots, and callFace carries values the
 * other way. The player is missing in the courseware form until setVideoData and the root object
 * is missing when the face did not load, so code on either path checks for them. The player counts
 * in milliseconds, the face in whole seconds.
 */
#include "media/VideoControlWidget.h"

#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "media/EventTurns.h"
#include "media/FrameConverter.h"
#include "media/ImageProvider.h"
#include "media/MediaBackend.h"
#include "media/MediaConstants.h"
#include "media/MediaTimeText.h"
#include "media/PlayerFailure.h"
#include "media/VideoSurface.h"
#include "shapes/CoursewareMediaFile.h"

#include "CheckedQmlNetworkAccess.h"

#include <QDebug>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVideoFrame>

#include <cmath>

VideoControlWidget::VideoControlWidget(QWidget *parent, QString path)
    : QQuickWidget(parent)
{
    QPalette blackWindow = palette();
    blackWindow.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::black));
    setPalette(blackWindow);
    setAutoFillBackground(true);
    createPlayer();
    initFace();
    // A full size of 1920 by 1080 gives a player of 960 by 540 with its corner at (480, 270); an
    // odd 1365 gives 683, since the half is rounded up.
    const QSize full = CommonUITool::fullSize;
    resize(int(std::lround(full.width() / 2.0)), int(std::lround(full.height() / 2.0)));
    move((full.width() - width()) / 2, (full.height() - height()) / 2);
    connectFace();
    // The file loads on a later turn, once the player can stand on the page:
    // loading takes the GUI thread for tens of milliseconds.
    EventTurns::later(this, [this, path] {
        load(QUrl::fromLocalFile(path));
        // The back end says nothing about a file that is not there.
        if (!QFileInfo(path).isFile())
            showFailure(QStringLiteral("there is no such file"));
    });
}

VideoControlWidget::VideoControlWidget(QWidget *parent)
    : QQuickWidget(parent)
{
    initFace();
    const QSize full = CommonUITool::fullSize;
    resize(int(std::lround(full.width() / 2.0)), int(std::lround(full.height() / 2.0)));
    move(0, 0);
    connectFace();
}

// The player is taken out of the parent's hands and deleted from the event loop. It must have let
// go of the surface by then, because m_surface is destroyed right after this body.
VideoControlWidget::~VideoControlWidget()
{
    qDebug() << "~VideoWidget()";
    if (m_player) {
        // The surface goes with this widget: the player must not present to it
        // any more.
        m_player->stop();
        // The cast picks one of several setVideoOutput overloads; a bare nullptr would be
        // ambiguous.
        m_player->setVideoOutput(static_cast<QAbstractVideoSurface *>(nullptr));
        m_player->setParent(nullptr);
        m_player->deleteLater();
    }
}

// The network access, the image provider and the context property are set up before setSource,
// because the face may use them as soon as it loads. The engine takes ownership of the provider,
// so m_provider is only borrowed and is not deleted here.
void VideoControlWidget::initFace()
{
    setAttribute(Qt::WA_AlwaysStackOnTop);
    CheckedQmlNetworkAccess::install(engine());
    m_provider = new ImageProvider;
    m_provider->setImage(m_frame);
    engine()->addImageProvider(QLatin1String(MediaConstants::ProviderId), m_provider);
    rootContext()->setContextProperty(QLatin1String(MediaConstants::ContextName), this);
    setSource(QUrl(QLatin1String(MediaConstants::VideoFace)));
    setResizeMode(QQuickWidget::SizeRootObjectToView);
}

// The signals belong to a QML object and are known only at run time, so they are connected by
// their text signatures. A renamed signal or slot, or a changed argument count, still compiles and
// shows up only as a failed connection at run time.
void VideoControlWidget::connectFace()
{
    QQuickItem *root = rootObject();
    if (!root)
        return;
    const struct
    {
        const char *signal;
        const char *slot;
    } links[] = {{SIGNAL(sigScreenFull(QVariant)), SLOT(onScreenFull(QVariant))},
                 {SIGNAL(sigPlay(QVariant)), SLOT(onPlay(QVariant))},
                 {SIGNAL(sigProgreen(QVariant)), SLOT(onProgreen(QVariant))},
                 {SIGNAL(sigVolum(QVariant)), SLOT(onVolum(QVariant))},
                 {SIGNAL(sigScreenShot()), SLOT(onScreenShot())},
                 {SIGNAL(sigPressd(QVariant, QVariant)), SLOT(onPressd(QVariant, QVariant))},
                 {SIGNAL(sigMoved(QVariant, QVariant)), SLOT(onMoved(QVariant, QVariant))},
                 {SIGNAL(sigReleased(QVariant, QVariant)), SLOT(onReleased(QVariant, QVariant))},
                 {SIGNAL(sigDotStr(QVariant)), SLOT(onDotStr(QVariant))}};
    for (const auto &link : links)
        connect(root, link.signal, this, link.slot);
}

// Makes a fresh player, surface and converter and wires them. Call it before load and showFailure,
// which use m_player unchecked.
void VideoControlWidget::createPlayer()
{
    MediaBackend::prepare();
    m_player = new QMediaPlayer(this);
    m_player->setVolume(MediaConstants::InitialVolume);
    m_surface = std::make_unique<VideoSurface>();
    m_converter = new FrameConverter(this);
    connect(m_converter, &FrameConverter::converted, this, &VideoControlWidget::onConverted);
    m_player->setNotifyInterval(MediaConstants::VideoNotifyIntervalMs);
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoControlWidget::onSlider);
    connect(m_surface.get(), &VideoSurface::frameAvailable, this, &VideoControlWidget::onFrame);
    // Connected directly, so a status is handled at the moment the player reports it and not on a
    // later turn.
    connect(
        m_player, &QMediaPlayer::mediaStatusChanged, m_player, [this] { onMediaStatus(); }, Qt::DirectConnection);
    // Some media learn their length only after they have loaded.
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoControlWidget::showDuration);
    PlayerFailure::watch(m_player, this, [this](const QString &reason) { showFailure(reason); });
}

void VideoControlWidget::load(const QMediaContent &media)
{
    m_player->setMedia(media);
    // After the media: a surface given to a player without media shows no
    // first frame while the video stands paused.
    m_player->setVideoOutput(m_surface.get());
}

// Runs on loading and again whenever the length changes. The slider's range is cut to whole
// seconds, so 65,500 ms gives 0 to 65, while the text is made from the full value.
void VideoControlWidget::showDuration()
{
    const qint64 duration = m_player->duration();
    if (!rootObject())
        return;
    callFace("setminMax", 0, duration / 1000);
    callFace("setTimeDuration", MediaTimeText::fromMilliseconds(duration));
}

// m_failed stays set from here on. The log line reads the URL back from the player, so the media
// must be set before this is called.
void VideoControlWidget::showFailure(const QString &reason)
{
    qWarning() << "video: cannot play" << m_player->media().request().url().toLocalFile() << "-" << reason;
    m_failed = true;
    if (rootObject())
        callFace("setMessage", QString::fromUtf8(MediaConstants::CannotPlayText));
}

// The cue strings reach the face before the player exists. A name that resolves to no file still
// gets a player, loaded with empty media, so that showFailure has one to read and the face shows
// the message.
void VideoControlWidget::setVideoData(const PPTAudio &audio)
{
    m_audio = audio;
    m_cueStrings.clear();
    if (!m_audio.AudioInfo.isEmpty()) {
        for (const auto &dot : m_audio.AudioInfo.first().dots)
            m_cueStrings << dot.dotstr;
    }
    if (rootObject())
        callFace("setVideoDots", m_cueStrings);
    const QString name = m_audio.AudioInfo.isEmpty() ? QString() : m_audio.AudioInfo.first().filename;
    const QString file =
        CoursewareMediaFile::resolve(name, SizeControl::getInstance()->mediaFilePath + QLatin1Char('/') + name);
    createPlayer();
    load(file.isEmpty() ? QMediaContent() : QMediaContent(QUrl::fromLocalFile(file)));
    if (file.isEmpty())
        showFailure(QStringLiteral("no media file for \"%1\" in the courseware's media folder").arg(name));
}

// False when paused or stopped, and also before there is a player.
bool VideoControlWidget::isPlay() const
{
    return m_player && m_player->state() == QMediaPlayer::PlayingState;
}

// Only the face is told here; the player itself starts or pauses in onPlay, when the face's
// sigPlay arrives. Without a face the call does nothing.
void VideoControlWidget::onVideoPlay(bool isPlay)
{
    if (rootObject())
        callFace("setPlay", isPlay);
}

QImage VideoControlWidget::getFitWidgetSizeImage(const QImage &image) const
{
    return FrameConverter::fit(image, size());
}

// The widget's size goes along with the frame and comes back as box, which lets onConverted see
// whether the picture still fits.
void VideoControlWidget::onFrame(QVideoFrame &frame)
{
    m_converter->convert(frame, size());
}

void VideoControlWidget::onConverted(const QImage &frame, const QImage &fitted, const QSize &box)
{
    // Formats that do not convert (compressed or raw camera frames) never
    // come here: the last good frame stays.
    m_frame = frame;
    // A resize while the frame converted: fitted to the new size here.
    m_provider->setImage(box == size() ? fitted : getFitWidgetSizeImage(m_frame));
    emit callQmlRefeshImg();
}

void VideoControlWidget::refitFrame()
{
    // Before the first frame there is no picture to show: asking the face to
    // load one would only fail.
    if (m_frame.isNull())
        return;
    // Fitted from m_frame and not from the last fitted picture, so repeated resizing does not add
    // up losses.
    m_provider->setImage(getFitWidgetSizeImage(m_frame));
    emit callQmlRefeshImg();
}

// A paused video delivers no new frame, so the kept one has to be fitted again here. The widget's
// size is already the new one when this event arrives.
void VideoControlWidget::resizeEvent(QResizeEvent *event)
{
    refitFrame();
    QQuickWidget::resizeEvent(event);
}

// The face gets the length before sigInitSuccessful goes out, so a receiver finds it in place. At
// the end of the media the face is set back to not playing.
void VideoControlWidget::onMediaStatus()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
        showDuration();
        emit sigInitSuccessful();
        break;
    case QMediaPlayer::EndOfMedia:
        onVideoPlay(false);
        break;
    default:
        break;
    }
}

// A duration of 0 means the length is not known yet, and the slider has no range to move in. At
// 61,500 ms it stands at 61.
void VideoControlWidget::onSlider(qlonglong value)
{
    if (!m_player || m_player->duration() == 0 || !rootObject())
        return;
    callFace("setProgreenPostion", value / 1000);
    callFace("setTimePostion", MediaTimeText::fromMilliseconds(value));
}

void VideoControlWidget::onScreenFull(QVariant isFull)
{
    emit sigFullScreen(isFull.toBool());
}

// Seeking also starts a paused or stopped player. The seconds are widened to 64 bits before the
// multiplication, because in int the product would overflow past 2,147,483 seconds; 75 becomes
// 75,000 ms.
void VideoControlWidget::onProgreen(QVariant seconds)
{
    if (!m_player)
        return;
    if (m_player->state() != QMediaPlayer::PlayingState)
        m_player->play();
    m_player->setPosition(qint64(seconds.toInt()) * 1000);
}

void VideoControlWidget::onVolum(QVariant volume)
{
    if (m_player)
        m_player->setVolume(volume.toInt());
}

void VideoControlWidget::onScreenShot()
{
    // Nothing to show before the first frame: no empty picture for the page.
    if (m_frame.isNull())
        return;
    emit sigVideoScreenShot(QPixmap::fromImage(m_frame));
}

// The player moves under the pointer during a drag, so points relative to it would shift along;
// global ones give a steady measure.
QPoint VideoControlWidget::globalPoint(const QVariant &x, const QVariant &y) const
{
    return mapToGlobal(QPoint(x.toInt(), y.toInt()));
}

// Press, move and release all feed m_drag, which reports the offsets through sigMove.
void VideoControlWidget::onPressd(QVariant MouseX, QVariant MouseY)
{
    m_drag.press(globalPoint(MouseX, MouseY));
}

void VideoControlWidget::onMoved(QVariant MouseX, QVariant MouseY)
{
    m_drag.moveTo(globalPoint(MouseX, MouseY));
}

void VideoControlWidget::onReleased(QVariant MouseX, QVariant MouseY)
{
    m_drag.release(globalPoint(MouseX, MouseY));
}

void VideoControlWidget::onPlay(QVariant isPlay)
{
    if (!m_player)
        return;
    if (isPlay.toBool())
        m_player->play();
    else
        m_player->pause();
}

// Text that is no cue point is logged and changes nothing. Otherwise onProgreen seeks and starts
// the player itself, and the face is then told so that its button agrees.
void VideoControlWidget::onDotStr(QVariant cue)
{
    const std::optional<int> seconds = MediaTimeText::cueSeconds(cue.toString());
    if (!seconds) {
        qWarning() << "video: not a cue point:" << cue.toString();
        return;
    }
    onProgreen(*seconds);
    onVideoPlay(true);
}

// An invalid second argument selects the call with one argument, because the argument count must
// match the QML function. An invalid QVariant can therefore not be passed on as a second value.
QVariant VideoControlWidget::callFace(const char *function, const QVariant &first, const QVariant &second)
{
    QVariant result;
    if (second.isValid())
        QMetaObject::invokeMethod(rootObject(), function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, first), Q_ARG(QVariant, second));
    else
        QMetaObject::invokeMethod(rootObject(), function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, first));
    return result;
}
