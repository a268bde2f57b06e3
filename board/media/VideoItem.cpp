#include "media/VideoItem.h"

#include "canvas/ProtetyType.h"
#include "input/UIManager.h"
#include "input/ViewManagerInterface.h"
#include "media/MediaDrag.h"
#include "media/VideoControlWidget.h"
#include "scene/MyScene.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

VideoItem::VideoItem()
    : BaseGraphicsItem(GIT_Media, QStringLiteral("VideItem"))
{
    m_property = ItemProperty::flags(ItemProperty::Video);
}

VideoItem::~VideoItem()
{
    // A player that never loaded, or one shown full screen, is not in the
    // proxy, which deletes only what it embeds.
    if (m_player && (!m_proxy || m_proxy->widget() != m_player))
        delete m_player;
}

VideoControlWidget *VideoItem::player() const
{
    return m_player;
}

int VideoItem::type() const
{
    return BoardItemType::Video;
}

QRectF VideoItem::boundingRect() const
{
    if (!m_proxy)
        return QRectF();
    return m_proxy->mapRectToScene(m_proxy->boundingRect());
}

QPainterPath VideoItem::shape() const
{
    QPainterPath path;
    if (m_proxy)
        path.addRect(boundingRect());
    return path;
}

void VideoItem::InitConTrolWidget()
{
    auto *player = new VideoControlWidget(nullptr, m_playPath);
    m_player = player;
    connectScreenShot(player);
    connect(player, &VideoControlWidget::sigInitSuccessful, this, [this, player] { setWidget(player); });
}

void VideoItem::connectScreenShot(VideoControlWidget *player)
{
    connect(player, &VideoControlWidget::sigVideoScreenShot, this, &VideoItem::onScreenShot);
}

void VideoItem::setElementData(const PPTElement *element, bool init)
{
    if (!element || element->audio.AudioInfo.isEmpty())
        return;
    BaseGraphicsItem::setElementData(element, init);
    auto *player = new VideoControlWidget(nullptr);
    m_player = player;
    connectScreenShot(player);
    setWidget(player);
    player->setVideoData(element->audio);
}

void VideoItem::setWidget(VideoControlWidget *player)
{
    // The media reports "loaded" again after it was played to the end and
    // started anew; the player is embedded already.
    if (m_proxy || !player)
        return;
    prepareGeometryChange();
    m_proxy = new QGraphicsProxyWidget;
    m_proxy->setWidget(player);
    m_proxyPos = m_proxy->pos();
    m_rectangle = m_proxy->mapRectToScene(m_proxy->boundingRect());
    m_proxy->setParentItem(this);
    connect(player, &VideoControlWidget::sigFullScreen, this, &VideoItem::onFullScreen);
    connect(player, &VideoControlWidget::sigMove, this, &VideoItem::onDrag);
    connect(this, &VideoItem::sigVideoPlay, player, &VideoControlWidget::onVideoPlay);
}

void VideoItem::setDataBound(const QRectF &rect)
{
    if (!m_proxy)
        return;
    m_proxyPos = QPointF();
    move(rect.x(), rect.y(), false);
    prepareGeometryChange();
    m_proxy->setGeometry(rect);
    m_proxyPos = rect.topLeft();
    m_rectangle = rect;
}

void VideoItem::move(double dx, double dy, bool isRecord)
{
    if (!m_proxy)
        return;
    prepareGeometryChange();
    m_proxy->setPos(m_proxyPos);
    m_proxy->moveBy(dx, dy);
    if (isRecord) {
        m_proxyPos = m_proxy->pos();
        m_rectangle.translate(dx, dy);
    }
}

void VideoItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    if (!m_proxy)
        return;
    prepareGeometryChange();
    const QRectF mapped = scaleAbout(sx, sy, center).mapRect(m_rectangle);
    m_proxy->setGeometry(mapped);
    if (isRecord) {
        m_proxyPos = m_proxy->pos();
        m_rectangle = mapped;
    }
}

void VideoItem::onScreenShot(const QPixmap &pixmap)
{
    if (auto *board = qobject_cast<MyScene *>(scene()))
        board->addPixmap(pixmap);
}

void VideoItem::onDrag(double dx, double dy, bool isRecord)
{
    move(dx, dy, isRecord);
    if (isRecord)
        MediaDrag::recordMove(this, dx, dy);
}

void VideoItem::onFullScreen(bool isFull)
{
    UIManager *host = UIManager::GetInstance();
    // Without a board window there is no full-screen host to take the player.
    if (!m_player || !m_proxy || !host->viewManager)
        return;
    if (isFull) {
        const bool wasPlaying = m_player->isPlay();
        m_player->onVideoPlay(false);
        m_proxy->setWidget(nullptr);
        host->setVideoFullShow(m_player, true, QRect());
        m_player->onVideoPlay(wasPlaying);
    } else {
        host->setVideoFullShow(m_player, false, boundingRect().toRect());
        m_proxy->setWidget(m_player);
    }
}
