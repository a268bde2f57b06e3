#include "media/VideoItem.h"

#include "canvas/CommonUITool.h"
#include "canvas/ProtetyType.h"
#include "input/UIManager.h"
#include "input/ViewManagerInterface.h"
#include "media/VideoControlWidget.h"
#include "scene/MyScene.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <cmath>

VideoItem::VideoItem()
    : ProxyMediaItem(GIT_Media, QStringLiteral("VideItem"))
{
    m_property = ItemProperty::flags(ItemProperty::Video);
}

VideoControlWidget *VideoItem::player() const
{
    return m_player;
}

int VideoItem::type() const
{
    return BoardItemType::Video;
}

void VideoItem::InitConTrolWidget()
{
    auto *player = new VideoControlWidget(nullptr, m_playPath);
    m_player = player;
    keepWidget(player);
    connectScreenShot(player);
    // On the page at once: the duration and the first frame follow when the
    // back end has loaded the file, or a message when it cannot play it.
    setWidget(player);
}

void VideoItem::connectScreenShot(VideoControlWidget *player)
{
    connect(player, &VideoControlWidget::sigVideoScreenShot, this, &VideoItem::onScreenShot);
}

void VideoItem::setElementData(const PPTElement *element, bool init)
{
    // An item that already has its proxy keeps it, so a second call changes nothing.
    if (!element || element->audio.AudioInfo.isEmpty() || m_proxy)
        return;
    BaseGraphicsItem::setElementData(element, init);
    m_audio = element->audio;
    const QSize full = CommonUITool::fullSize;
    standIn(StandInFace::Kind::Video, QSizeF(std::lround(full.width() / 2.0), std::lround(full.height() / 2.0)));
    m_rectangle = boundingRect();
}

void VideoItem::makePlayer()
{
    auto *player = new VideoControlWidget(nullptr);
    m_player = player;
    keepWidget(player);
    connectScreenShot(player);
    const QSizeF size = m_proxy->size();
    replaceWidget(player);
    m_proxy->resize(size);
    connectPlayer(player);
    // Comes last, so the item is already connected when the player begins to load.
    player->setVideoData(m_audio);
}

void VideoItem::playPressed()
{
    if (m_player)
        m_player->onVideoPlay(true);
}

void VideoItem::setWidget(VideoControlWidget *player)
{
    if (m_proxy || !player)
        return;
    embed(player);
    m_rectangle = boundingRect();
    connectPlayer(player);
}

void VideoItem::connectPlayer(VideoControlWidget *player)
{
    connect(player, &VideoControlWidget::sigFullScreen, this, &VideoItem::onFullScreen);
    connect(player, &VideoControlWidget::sigMove, this, &VideoItem::onPlayerDrag);
    connect(this, &VideoItem::sigVideoPlay, player, &VideoControlWidget::onVideoPlay);
}

// With m_proxyPos at the origin, the offset given to move is the rectangle's own corner. The move
// is unrecorded, so m_rectangle is not shifted and is simply replaced at the end.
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
    ProxyMediaItem::move(dx, dy, isRecord);
    if (isRecord)
        m_rectangle.translate(dx, dy);
}

void VideoItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    if (!m_proxy)
        return;
    prepareGeometryChange();
    // Each step maps the committed rectangle, not the one on show, so steps do not compound: a
    // width of 640 scaled by 1.5 and then by 2 ends at 1280, not 1920.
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

void VideoItem::onFullScreen(bool isFull)
{
    UIManager *host = UIManager::GetInstance();
    // Without a board window there is no full-screen host to take the player.
    if (!m_player || !m_proxy || !host->viewManager)
        return;
    if (isFull) {
        // Read before the pause, which would otherwise hide whether to resume. The proxy lets go
        // of the player before the host takes it, and on the way back the host gives it up before
        // the proxy embeds it again.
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
