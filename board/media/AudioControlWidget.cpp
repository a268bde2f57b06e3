#include "media/AudioControlWidget.h"

#include "canvas/SizeControl.h"
#include "media/EventTurns.h"
#include "media/IncubatedFace.h"
#include "media/MediaBackend.h"
#include "media/MediaConstants.h"
#include "media/MediaTimeText.h"
#include "media/PlayerFailure.h"
#include "shapes/CoursewareMediaFile.h"

#include "CheckedQmlNetworkAccess.h"

#include <QDebug>
#include <QFileInfo>
#include <QMediaPlaylist>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>

#include <memory>

namespace {
const QString NoTime = QStringLiteral("00:00");
} // namespace

AudioControlWidget::AudioControlWidget(QWidget *parent, QString path)
    : QQuickWidget(parent)
    , m_volume(MediaConstants::InitialVolume)
    , m_playTime(NoTime)
    , m_durationTime(NoTime)
{
    initFace();
    createPlayer();
    // The file loads on a later turn, once the player can stand on the page:
    // loading takes the GUI thread for tens of milliseconds.
    EventTurns::later(this, [this, path] {
        m_player->setMedia(QUrl::fromLocalFile(path));
        connectPlayer();
        // The back end says nothing about a file that is not there.
        if (!QFileInfo(path).isFile())
            showFailure(QStringLiteral("there is no such file"));
    });
}

AudioControlWidget::AudioControlWidget(QWidget *parent)
    : QQuickWidget(parent)
    , m_volume(MediaConstants::InitialVolume)
    , m_playTime(NoTime)
    , m_durationTime(NoTime)
{
    prepareFace();
    // The collapsed face's size, so that the player stands at its size on
    // the page while the face is still being built.
    const double ratio = (screen() ? screen()->size().width() : 1920) / 1920.0;
    resize(qRound(MediaConstants::AudioFaceWidth * ratio), qRound(MediaConstants::AudioFaceHeight * ratio));
    m_face = new IncubatedFace(this, QUrl(QLatin1String(MediaConstants::AudioFace)));
    connect(m_face, &IncubatedFace::settled, this, [this] {
        if (!m_face->isReady()) {
            emit faceSettled();
            return;
        }
        setResizeMode(QQuickWidget::SizeRootObjectToView);
        // After the face's first frame, on a turn of its own, so that timers
        // already due (input, animations) run between the two.
        connect(
            quickWindow(), &QQuickWindow::afterRendering, this,
            [this] { EventTurns::later(this, [this] { emit faceSettled(); }); }, Qt::QueuedConnection);
    });
}

AudioControlWidget::~AudioControlWidget()
{
    // Before the engine goes, which the widget's base frees.
    delete m_face;
    if (m_player) {
        m_player->stop();
        m_player->setParent(nullptr);
        m_player->deleteLater();
    }
    if (m_playlist)
        m_playlist->deleteLater();
}

void AudioControlWidget::prepareFace()
{
    CheckedQmlNetworkAccess::install(engine());
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setClearColor(Qt::transparent);
    rootContext()->setContextProperty(QLatin1String(MediaConstants::ContextName), this);
}

void AudioControlWidget::initFace()
{
    prepareFace();
    setSource(QUrl(QLatin1String(MediaConstants::AudioFace)));
    setResizeMode(QQuickWidget::SizeRootObjectToView);
}

void AudioControlWidget::createPlayer()
{
    m_player = newPlayer();
}

QMediaPlayer *AudioControlWidget::newPlayer()
{
    MediaBackend::prepare();
    auto *player = new QMediaPlayer(this);
    player->setVolume(m_volume);
    return player;
}

void AudioControlWidget::connectPlayer()
{
    connect(m_player, &QMediaPlayer::positionChanged, this, &AudioControlWidget::onSlider);
    connect(m_player, &QMediaPlayer::durationChanged, this, &AudioControlWidget::onDuration);
    connect(
        m_player, &QMediaPlayer::mediaStatusChanged, m_player, [this] { onMediaStatus(); }, Qt::DirectConnection);
    PlayerFailure::watch(m_player, this, [this](const QString &reason) { showFailure(reason); });
    // Another file of the list gets its own chance.
    connect(m_player, &QMediaPlayer::currentMediaChanged, this, [this] {
        if (m_message.isEmpty())
            return;
        m_message.clear();
        emit messageChanged();
    });
}

void AudioControlWidget::showFailure(const QString &reason)
{
    qWarning() << "audio: cannot play" << m_player->currentMedia().request().url().toLocalFile() << "-" << reason;
    m_message = QString::fromUtf8(MediaConstants::CannotPlayText);
    emit messageChanged();
}

void AudioControlWidget::setAudioData(const PPTAudio &audio)
{
    takeAudioData(audio);
    createPlayer();
    m_playlist = newPlaylist();
    m_player->setPlaylist(m_playlist);
    m_playlist->setCurrentIndex(0);
    connectPlayer();
}

namespace {

// A back end under way: this widget's only once it stands.
struct PendingBackEnd
{
    QPointer<QMediaPlayer> player;
    QPointer<QMediaPlaylist> playlist;
    bool adopted = false;
    ~PendingBackEnd()
    {
        if (!adopted)
            delete playlist;
    }
};

} // namespace

void AudioControlWidget::startAudioData(const PPTAudio &audio)
{
    auto pending = std::make_shared<PendingBackEnd>();
    // Each part of the back end's start takes the GUI thread for tens of
    // milliseconds: the player, the playlist, the player on the playlist
    // (its pipeline) and the first file loading. Until the last one the
    // widget has no player: a press on play waits for it, seeks do nothing.
    EventTurns::inSteps(this, {[this, audio, pending] {
                                   takeAudioData(audio);
                                   pending->player = newPlayer();
                               },
                               [this, pending] { pending->playlist = newPlaylist(); },
                               [pending] { pending->player->setPlaylist(pending->playlist); },
                               [this, pending] {
                                   pending->playlist->setCurrentIndex(0);
                                   pending->adopted = true;
                                   m_player = pending->player;
                                   m_playlist = pending->playlist;
                                   connectPlayer();
                                   if (m_playing)
                                       m_player->play();
                                   emit backEndStarted();
                               }});
}

void AudioControlWidget::takeAudioData(const PPTAudio &audio)
{
    m_audio = audio;
    updataAudioDots();
    updataAudioLists();
}

QMediaPlaylist *AudioControlWidget::newPlaylist() const
{
    auto *playlist = new QMediaPlaylist;
    const QString folder = SizeControl::getInstance()->mediaFilePath;
    for (const QString &name : qAsConst(m_audioLists)) {
        const QString file = CoursewareMediaFile::resolve(name, folder + QLatin1Char('/') + name);
        if (file.isEmpty())
            qWarning() << "audio: no media file for" << name;
        // A refused name keeps its place, so the list shown and the
        // playlist stay aligned.
        playlist->addMedia(file.isEmpty() ? QMediaContent() : QMediaContent(QUrl::fromLocalFile(file)));
    }
    return playlist;
}

void AudioControlWidget::updataAudioDots()
{
    if (m_audio.AudioInfo.isEmpty())
        return;
    QStringList cues;
    if (m_currentIndex >= 0 && m_currentIndex < m_audio.AudioInfo.size()) {
        for (const auto &dot : m_audio.AudioInfo.at(m_currentIndex).dots)
            cues << dot.dotstr;
    }
    setAudioDots(cues);
}

void AudioControlWidget::updataAudioLists()
{
    QStringList names;
    for (const auto &info : m_audio.AudioInfo)
        names << info.filename;
    setAudioLists(names);
}

void AudioControlWidget::setIsPlay(bool isPlay)
{
    // Before the back end stands (startAudioData), the player follows the
    // wish once it does: a press on a player just made plays.
    if (m_player && isPlay)
        m_player->play();
    else if (m_player)
        m_player->pause();
    m_playing = isPlay;
    emit playChanged();
}

void AudioControlWidget::onAudioPlay(bool isPlay)
{
    setIsPlay(isPlay);
}

void AudioControlWidget::setProgressValue(int seconds)
{
    if (!m_player)
        return;
    m_player->setPosition(qint64(seconds) * 1000);
    m_progressValue = seconds;
    setIsPlay(true);
}

void AudioControlWidget::setTo(int to)
{
    m_to = to;
    emit toChanged();
}

void AudioControlWidget::setFrom(int from)
{
    m_from = from;
    emit fromChanged();
}

void AudioControlWidget::setPlayTime(const QString &text)
{
    m_playTime = text;
    emit playTimeChanged();
}

void AudioControlWidget::setDurationTime(const QString &text)
{
    m_durationTime = text;
    emit durationTimeChanged();
}

void AudioControlWidget::setAudioLists(const QList<QString> &names)
{
    if (names != m_audioLists)
        m_audioLists = names;
    emit audioListsChanged();
}

void AudioControlWidget::setAudioDots(const QList<QString> &cues)
{
    if (cues != m_audioDots)
        m_audioDots = cues;
    emit audioDotsChanged();
}

void AudioControlWidget::onSlider(qlonglong value)
{
    if (!m_player || m_player->duration() == 0)
        return;
    const int seconds = MediaTimeText::wholeSeconds(value);
    setPlayTime(MediaTimeText::fromSeconds(seconds));
    m_progressValue = seconds;
    emit progressValueChanged();
}

void AudioControlWidget::onDuration(qlonglong value)
{
    const int seconds = MediaTimeText::wholeSeconds(value);
    setDurationTime(MediaTimeText::fromSeconds(seconds));
    setTo(seconds);
    setFrom(0);
}

void AudioControlWidget::onMediaStatus()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
        emit sigInitSuccessfull();
        break;
    case QMediaPlayer::EndOfMedia:
        setIsPlay(false);
        break;
    default:
        break;
    }
}

void AudioControlWidget::onPressDotStr(QString str)
{
    const std::optional<int> seconds = MediaTimeText::cueSeconds(str);
    if (!seconds) {
        qWarning() << "audio: not a cue point:" << str;
        return;
    }
    setProgressValue(*seconds);
    onSlider(qlonglong(*seconds) * 1000);
}

void AudioControlWidget::onClickNameIndex(int index)
{
    if (!m_playlist || index < 0 || index >= m_playlist->mediaCount())
        return;
    m_currentIndex = index;
    m_playlist->setCurrentIndex(index);
    updataAudioDots();
}

void AudioControlWidget::onPress(int x, int y)
{
    m_drag.press(mapToGlobal(QPoint(x, y)));
}

void AudioControlWidget::onMove(int x, int y)
{
    m_drag.moveTo(mapToGlobal(QPoint(x, y)));
}

void AudioControlWidget::onRelease(int x, int y)
{
    m_drag.release(mapToGlobal(QPoint(x, y)));
}

void AudioControlWidget::setSize(int w, int h)
{
    resize(w, h);
}

void AudioControlWidget::onVolumClick()
{
    emit sigVolumClick();
}

void AudioControlWidget::onVolumChanged(QVariant value)
{
    if (!m_player)
        return;
    m_volume = value.toInt();
    m_player->setVolume(m_volume);
}
