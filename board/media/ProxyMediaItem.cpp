#include "media/ProxyMediaItem.h"

#include "input/UIManager.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

#include <QGraphicsProxyWidget>

ProxyMediaItem::ProxyMediaItem(GraphicsItemType kind, const QString &name)
    : BaseGraphicsItem(kind, name)
{
}

ProxyMediaItem::~ProxyMediaItem()
{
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
    m_proxy->setWidget(widget);
    m_proxy->setParentItem(this);
    m_proxyPos = m_proxy->pos();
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
