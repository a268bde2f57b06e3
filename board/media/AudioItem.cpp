#include "media/AudioItem.h"

#include "canvas/CommonUITool.h"
#include "canvas/ProtetyType.h"
#include "input/UIManager.h"
#include "media/AudioControlWidget.h"
#include "media/MediaDrag.h"

#include <QGraphicsProxyWidget>

AudioItem::AudioItem()
    : BaseGraphicsItem(GIT_Media, QStringLiteral("AudioItem"))
{
    m_property = ItemProperty::flags(ItemProperty::Audio);
}

AudioItem::~AudioItem()
{
    // A player that never loaded is in no proxy.
    if (m_player && (!m_proxy || m_proxy->widget() != m_player))
        delete m_player;
}

AudioControlWidget *AudioItem::player() const
{
    return m_player;
}

int AudioItem::type() const
{
    return BoardItemType::Audio;
}

QRectF AudioItem::boundingRect() const
{
    if (!m_proxy)
        return QRectF();
    return m_proxy->mapRectToScene(m_proxy->boundingRect());
}

QPainterPath AudioItem::shape() const
{
    QPainterPath path;
    if (m_proxy)
        path.addRect(boundingRect());
    return path;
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
    connectVolume(player);
    connect(player, &AudioControlWidget::sigInitSuccessfull, this, [this, player] { setWidget(player); });
}

void AudioItem::setElementData(const PPTElement *element, bool init)
{
    if (!element || element->audio.AudioInfo.isEmpty())
        return;
    BaseGraphicsItem::setElementData(element, init);
    auto *player = new AudioControlWidget(nullptr);
    m_player = player;
    connectVolume(player);
    setWidget(player);
    player->setAudioData(element->audio);
}

void AudioItem::setWidget(AudioControlWidget *player)
{
    // A file that was played to the end and started anew reports "loaded"
    // again; the player is embedded already.
    if (m_proxy || !player)
        return;
    prepareGeometryChange();
    m_proxy = new QGraphicsProxyWidget;
    m_proxy->setWidget(player);
    m_proxy->setParentItem(this);
    const QSize full = CommonUITool::fullSize;
    m_proxy->moveBy((full.width() - player->width()) * 0.5, (full.height() - player->height()) * 0.5);
    m_proxyPos = m_proxy->pos();
    connect(player, &AudioControlWidget::sigMove, this, &AudioItem::onDrag);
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

void AudioItem::move(double dx, double dy, bool isRecord)
{
    if (!m_proxy)
        return;
    prepareGeometryChange();
    m_proxy->setPos(m_proxyPos);
    m_proxy->moveBy(dx, dy);
    if (isRecord)
        m_proxyPos = m_proxy->pos();
}

void AudioItem::onDrag(double dx, double dy, bool isRecord)
{
    move(dx, dy, isRecord);
    if (isRecord)
        MediaDrag::recordMove(this, dx, dy);
}
