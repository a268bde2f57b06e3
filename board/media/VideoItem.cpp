#include "media/VideoItem.h"

#include "canvas/CommonUITool.h"
#include "canvas/ProtetyType.h"
#include "input/UIManager.h"
#include "input/ViewManagerInterface.h"
#include "media/VideoControlWidget.h"
#include "scene/MyScene.h"

#include "media/MediaConstants.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>

#include <cmath>

namespace {

// The video players a scene shows, kept on the scene itself.
const char *const PlayersShown = "videoPlayersShown";

int playersShown(const QGraphicsScene *scene)
{
    return scene->property(PlayersShown).toInt();
}

void countPlayers(QGraphicsScene *scene, int change)
{
    scene->setProperty(PlayersShown, playersShown(scene) + change);
}

} // namespace

VideoItem::VideoItem()
    : ProxyMediaItem(GIT_Media, QStringLiteral("VideItem"))
{
    m_property = ItemProperty::flags(ItemProperty::Video);
}

VideoItem::~VideoItem()
{
    // A scene that deletes its items leaves them no item change.
    if (m_counted && scene())
        countPlayers(scene(), -1);
}

VideoControlWidget *VideoItem::player() const
{
    return m_player;
}

bool VideoItem::isStandIn() const
{
    return !m_player && !m_audio.AudioInfo.isEmpty();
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
    if (!element || element->audio.AudioInfo.isEmpty() || m_proxy)
        return;
    BaseGraphicsItem::setElementData(element, init);
    m_audio = element->audio;
    // An empty proxy, where and as large as the courseware player stands
    // before it is placed.
    embed(nullptr);
    const QSize full = CommonUITool::fullSize;
    m_proxy->resize(int(std::lround(full.width() / 2.0)), int(std::lround(full.height() / 2.0)));
    m_rectangle = boundingRect();
}

void VideoItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isStandIn())
        return;
    // One picture for every stand-in of the process.
    QPixmap picture;
    if (!QPixmapCache::find(QLatin1String(MediaConstants::VideoPicture), &picture)) {
        picture.load(QLatin1String(MediaConstants::VideoPicture));
        QPixmapCache::insert(QLatin1String(MediaConstants::VideoPicture), picture);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect(), picture, picture.rect());
}

void VideoItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isStandIn()) {
        ProxyMediaItem::mousePressEvent(event);
        return;
    }
    // A press on the picture asks for the video: its player comes on the
    // next turn, and plays.
    event->accept();
    QTimer::singleShot(0, this, [this] {
        makePlayer();
        if (m_player)
            m_player->onVideoPlay(true);
    });
}

void VideoItem::makePlayer()
{
    if (!isStandIn() || !m_proxy)
        return;
    auto *player = new VideoControlWidget(nullptr);
    m_player = player;
    keepWidget(player);
    connectScreenShot(player);
    replaceWidget(player);
    connectPlayer(player);
    player->setVideoData(m_audio);
    if (scene() && !m_counted) {
        countPlayers(scene(), 1);
        m_counted = true;
    }
}

QVariant VideoItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneChange && m_counted && scene()) {
        countPlayers(scene(), -1);
        m_counted = false;
    }
    const QVariant result = ProxyMediaItem::itemChange(change, value);
    if (change == ItemSceneHasChanged && scene()) {
        if (isStandIn() && playersShown(scene()) < MediaConstants::VideoPlayersPerPage)
            makePlayer();
        if (m_player && !m_counted) {
            countPlayers(scene(), 1);
            m_counted = true;
        }
    }
    return result;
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
