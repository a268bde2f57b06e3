#include "media/ProxyMediaItem.h"

#include "input/UIManager.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QQuickWidget>
#include <QQuickWindow>

ProxyMediaItem::ProxyMediaItem(GraphicsItemType kind, const QString &name)
    : BaseGraphicsItem(kind, name)
{
}

ProxyMediaItem::~ProxyMediaItem()
{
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
    const QRectF geometry = m_proxy->geometry();
    prepareGeometryChange();
    m_proxy->setWidget(widget);
    m_proxy->setGeometry(geometry);
    m_proxy->setAcceptedMouseButtons(Qt::AllButtons);
    watchRepaints(widget);
    if (old) {
        // Out of the proxy it would be a window of its own.
        old->hide();
        old->removeEventFilter(this);
        old->deleteLater();
    }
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
