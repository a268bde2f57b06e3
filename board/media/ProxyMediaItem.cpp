#include "media/ProxyMediaItem.h"

#include "input/UIManager.h"
#include "pages/LessonBounds.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>

ProxyMediaItem::ProxyMediaItem(GraphicsItemType kind, const QString &name)
    : BaseGraphicsItem(kind, name)
{
}

namespace {

// The players a scene shows, kept on the scene itself.
const char *const PlayersShown = "mediaPlayersShown";

int playersShown(const QGraphicsScene *scene)
{
    return scene->property(PlayersShown).toInt();
}

void countPlayers(QGraphicsScene *scene, int change)
{
    scene->setProperty(PlayersShown, playersShown(scene) + change);
}

} // namespace

ProxyMediaItem::~ProxyMediaItem()
{
    // A scene that deletes its items leaves them no item change.
    if (m_counted && scene())
        countPlayers(scene(), -1);
    // The proxy goes after this item's own parts: nothing it does then
    // reaches them.
    if (m_proxy) {
        disconnect(m_proxy, nullptr, this, nullptr);
        if (auto *face = qobject_cast<QQuickWidget *>(m_proxy->widget()))
            disconnect(face->quickWindow(), nullptr, this, nullptr);
    }
    // The proxy deletes only the widget it embeds.
    if (m_kept && (!m_proxy || m_proxy->widget() != m_kept))
        delete m_kept;
}

QRectF ProxyMediaItem::boundingRect() const
{
    if (!m_proxy)
        return QRectF();
    return m_proxy->mapRectToScene(m_proxy->boundingRect());
}

QPainterPath ProxyMediaItem::shape() const
{
    QPainterPath path;
    if (m_proxy)
        path.addRect(boundingRect());
    return path;
}

void ProxyMediaItem::embed(QWidget *widget)
{
    prepareGeometryChange();
    m_proxy = new QGraphicsProxyWidget;
    m_proxy->setParentItem(this);
    if (widget) {
        m_proxy->setWidget(widget);
        watchRepaints(widget);
    } else {
        // Presses go through an empty proxy to this item.
        m_proxy->setAcceptedMouseButtons(Qt::NoButton);
    }
    m_proxyPos = m_proxy->pos();
    connect(m_proxy, &QGraphicsWidget::geometryChanged, this, &ProxyMediaItem::prepareGeometryChange);
    connect(m_proxy, &QGraphicsObject::rotationChanged, this, &ProxyMediaItem::prepareGeometryChange);
    connect(m_proxy, &QGraphicsObject::scaleChanged, this, &ProxyMediaItem::prepareGeometryChange);
}

void ProxyMediaItem::watchRepaints(QWidget *widget)
{
    // A widget in a proxy repaints through an update request to itself,
    // which hands the repainted area on to the proxy; a QML face renders
    // its scene and updates the proxy itself.
    widget->installEventFilter(this);
    if (auto *face = qobject_cast<QQuickWidget *>(widget))
        connect(face->quickWindow(), &QQuickWindow::afterRendering, this, &ProxyMediaItem::repaintingItself,
                Qt::DirectConnection);
}

void ProxyMediaItem::replaceWidget(QWidget *widget)
{
    QWidget *old = m_proxy->widget();
    const QPointF position = m_proxy->pos();
    prepareGeometryChange();
    m_proxy->setWidget(widget);
    m_proxy->setPos(position);
    m_proxy->setAcceptedMouseButtons(Qt::AllButtons);
    watchRepaints(widget);
    if (old) {
        // Out of the proxy it would be a window of its own.
        old->hide();
        old->removeEventFilter(this);
        old->deleteLater();
    }
}

void ProxyMediaItem::keepWidget(QWidget *widget)
{
    m_kept = widget;
    countPlayer();
}

void ProxyMediaItem::countPlayer()
{
    if (m_kept && !m_counted && scene()) {
        countPlayers(scene(), 1);
        m_counted = true;
    }
}

void ProxyMediaItem::standIn(StandInFace::Kind kind, const QSizeF &size)
{
    m_standIn = kind;
    embed(nullptr);
    m_proxy->resize(size);
}

void ProxyMediaItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (isStandIn())
        StandInFace::paint(painter, *m_standIn, boundingRect());
}

QVariant ProxyMediaItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneChange && m_counted && scene()) {
        countPlayers(scene(), -1);
        m_counted = false;
    }
    const QVariant result = BaseGraphicsItem::itemChange(change, value);
    if (change == ItemSceneHasChanged && scene()) {
        if (isStandIn() && playersShown(scene()) < LessonBounds::PlayersPerPage)
            makePlayer();
        countPlayer();
    }
    return result;
}

void ProxyMediaItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isStandIn()) {
        BaseGraphicsItem::mousePressEvent(event);
        return;
    }
    event->accept();
    m_standInPress = event->scenePos() - boundingRect().topLeft();
    m_standInDrag.press(event->screenPos());
}

void ProxyMediaItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isStandIn()) {
        BaseGraphicsItem::mouseMoveEvent(event);
        return;
    }
    m_standInDrag.moveTo(event->screenPos());
}

void ProxyMediaItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isStandIn()) {
        BaseGraphicsItem::mouseReleaseEvent(event);
        return;
    }
    if (m_standInDrag.release(event->screenPos()))
        return;
    // A click: the player comes on the next turn, once the click is over,
    // and plays when the click fell on its play button.
    const bool play = StandInFace::startsPlay(*m_standIn, boundingRect().size(), m_standInPress);
    QTimer::singleShot(0, this, [this, play] {
        if (!isStandIn())
            return;
        makePlayer();
        if (play)
            playPressed();
    });
}

bool ProxyMediaItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && m_proxy && watched == m_proxy->widget())
        repaintingItself();
    return BaseGraphicsItem::eventFilter(watched, event);
}

void ProxyMediaItem::move(double dx, double dy, bool isRecord)
{
    if (!m_proxy)
        return;
    prepareGeometryChange();
    m_proxy->setPos(m_proxyPos);
    m_proxy->moveBy(dx, dy);
    if (isRecord)
        m_proxyPos = m_proxy->pos();
}

void ProxyMediaItem::onPlayerDrag(double dx, double dy, bool isRecord)
{
    move(dx, dy, isRecord);
    if (!isRecord)
        return;
    const QString pageId = UIManager::GetInstance()->currentPageId;
    RecordManager::GetInstance()->AddRecord(RecordToolkit::CreateMoveRecord(pageId, uid(), dx, dy));
}
