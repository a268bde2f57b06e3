#include "media/AudioItem.h"

#include "canvas/CommonUITool.h"
#include "canvas/ProtetyType.h"
#include "input/UIManager.h"
#include "media/AudioControlWidget.h"
#include "media/EventTurns.h"
#include "media/MediaConstants.h"
#include "media/SpareAudioPlayer.h"

#include <QGraphicsProxyWidget>

#include <memory>

AudioItem::AudioItem()
    : ProxyMediaItem(GIT_Media, QStringLiteral("AudioItem"))
{
    m_property = ItemProperty::flags(ItemProperty::Audio);
}

AudioControlWidget *AudioItem::player() const
{
    return m_player;
}

int AudioItem::type() const
{
    return BoardItemType::Audio;
}

void AudioItem::connectVolume(AudioControlWidget *player)
{
    connect(
        player, &AudioControlWidget::sigVolumClick, player,
        [player] { UIManager::GetInstance()->setVolumTool(player); }, Qt::DirectConnection);
}

void AudioItem::InitConTrolWidget()
{
    auto *player = new AudioControlWidget(nullptr, m_playPath);
    m_player = player;
    keepWidget(player);
    connectVolume(player);
    // On the page at once: the duration follows when the back end has loaded
    // the file, or a message when it cannot play it.
    setWidget(player);
}

void AudioItem::setElementData(const PPTElement *element, bool init)
{
    if (!element || element->audio.AudioInfo.isEmpty() || m_proxy)
        return;
    BaseGraphicsItem::setElementData(element, init);
    m_audio = element->audio;
    // At the collapsed face's size, in the middle of the screen.
    const QSize full = CommonUITool::fullSize;
    const double ratio = full.width() / 1920.0;
    const QSizeF face(qRound(MediaConstants::AudioFaceWidth * ratio), qRound(MediaConstants::AudioFaceHeight * ratio));
    standIn(StandInFace::Kind::Audio, face);
    m_proxy->moveBy((full.width() - face.width()) * 0.5, (full.height() - face.height()) * 0.5);
    m_proxyPos = m_proxy->pos();
}

void AudioItem::makePlayer()
{
    // The board's spare stands with its face drawn already; a new player's
    // face makes its drawing context when shown, a step of its own once the
    // page is on show.
    AudioControlWidget *spare = SpareAudioPlayer::take();
    auto *player = spare ? spare : new AudioControlWidget(nullptr);
    m_player = player;
    keepWidget(player);
    connectVolume(player);
    if (spare) {
        replaceWidget(player);
        connectPlayer(player);
        player->startAudioData(m_audio);
        return;
    }
    player->hide();
    replaceWidget(player);
    connectPlayer(player);
    EventTurns::later(player, [player] { player->show(); });
    // The player's back end comes once the face stands on the page: turning
    // to the page waits for neither.
    auto started = std::make_shared<QMetaObject::Connection>();
    *started = connect(player, &AudioControlWidget::faceSettled, player, [player, started, audio = m_audio] {
        QObject::disconnect(*started);
        player->startAudioData(audio);
    });
}

void AudioItem::playPressed()
{
    // Its back end may still be starting: the player plays once it stands.
    if (m_player)
        m_player->setIsPlay(true);
}

void AudioItem::setWidget(AudioControlWidget *player)
{
    if (m_proxy || !player)
        return;
    embed(player);
    const QSize full = CommonUITool::fullSize;
    m_proxy->moveBy((full.width() - player->width()) * 0.5, (full.height() - player->height()) * 0.5);
    m_proxyPos = m_proxy->pos();
    connectPlayer(player);
}

void AudioItem::connectPlayer(AudioControlWidget *player)
{
    connect(player, &AudioControlWidget::sigMove, this, &AudioItem::onPlayerDrag);
    connect(this, &AudioItem::sigAudioPlay, player, &AudioControlWidget::onAudioPlay);
}

void AudioItem::setDataBound(const QRectF &rect)
{
    if (!m_proxy)
        return;
    m_proxyPos = QPointF();
    move(rect.x(), rect.y(), false);
    m_proxyPos = rect.topLeft();
}
