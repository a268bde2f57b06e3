#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QPointer>
#include <QWidget>

class QGraphicsProxyWidget;

// A board item that paints nothing itself: a real widget (a player, a
// label) stands on the page through a proxy that is a child of this item.
// The item stays at the scene origin without a transform, so the proxy's
// coordinates are scene coordinates. Moves go to the proxy and are measured
// from its committed position: a gesture passes the total offset since it
// began with isRecord false, and once more with isRecord true at its end.
class ProxyMediaItem : public BaseGraphicsItem
{
    Q_OBJECT
public:
    ProxyMediaItem(GraphicsItemType kind, const QString &name);
    ~ProxyMediaItem() override;

    // The proxy's bounding rectangle mapped to the scene; empty without a
    // proxy.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void move(double dx, double dy, bool isRecord) override;
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override {}

    QGraphicsProxyWidget *getWidget() const { return m_proxy; }
    // The embedded widget is about to repaint.
    bool eventFilter(QObject *watched, QEvent *event) override;
    QPointF proxyPosition() const { return m_proxyPos; }

protected:
    // A new proxy embeds the widget (none: an empty proxy that only stands
    // where the widget will) and becomes a child of this item; its position
    // is the committed one.
    void embed(QWidget *widget);
    // The proxy embeds widget instead of the one it has, if any, in the
    // same geometry; the one it had goes.
    void replaceWidget(QWidget *widget);
    // The widget goes with this item even while no proxy embeds it (a
    // player shown full screen).
    void keepWidget(QWidget *widget) { m_kept = widget; }
    // A player's drag: moves the item and, at the drag's end, leaves a move
    // record of the page on show.
    void onPlayerDrag(double dx, double dy, bool isRecord);

    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointF m_proxyPos;

private:
    void watchRepaints(QWidget *widget);

    QPointer<QWidget> m_kept;
};
