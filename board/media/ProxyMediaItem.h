#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "media/PlayerDrag.h"
#include "media/StandInFace.h"

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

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
    // A stand-in shows its player's face at rest over its rectangle; a
    // player paints through its proxy.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // A courseware player not made yet: an empty proxy, under the face its
    // player shows at rest, stands where the player will.
    bool isStandIn() const { return m_standIn && !m_kept; }

    QGraphicsProxyWidget *getWidget() const { return m_proxy; }
    // The embedded widget is about to repaint.
    bool eventFilter(QObject *watched, QEvent *event) override;
    QPointF proxyPosition() const { return m_proxyPos; }

protected:
    // A new proxy embeds the widget (none: an empty proxy that only stands
    // where the widget will) and becomes a child of this item; its position
    // is the committed one.
    void embed(QWidget *widget);
    // The proxy embeds widget instead of the one it has, if any, where it
    // stands; the one it had goes.
    void replaceWidget(QWidget *widget);
    // The widget (a player) goes with this item even while no proxy embeds
    // it (a player shown full screen). It counts among the players of the
    // scene the item is in.
    void keepWidget(QWidget *widget);
    // A player's drag: moves the item and, at the drag's end, leaves a move
    // record of the page on show.
    void onPlayerDrag(double dx, double dy, bool isRecord);
    // Stands as an empty proxy of that size under the face of that kind
    // until makePlayer: when the item enters a scene that shows fewer
    // players than LessonBounds::PlayersPerPage, or when the face is
    // clicked (then playPressed follows when the click was on its play
    // button). A press that moves drags the stand-in as a player is dragged.
    void standIn(StandInFace::Kind kind, const QSizeF &size);
    // Makes the player in place of the stand-in (keepWidget, replaceWidget).
    virtual void makePlayer() {}
    // Starts the player made for a click on the stand-in's play button.
    virtual void playPressed() {}

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointF m_proxyPos;

private:
    void watchRepaints(QWidget *widget);
    void countPlayer();

    QPointer<QWidget> m_kept;
    std::optional<StandInFace::Kind> m_standIn;
    // A press on the stand-in: a drag as the players' faces report theirs,
    // and where the press fell on the face.
    PlayerDrag m_standInDrag{[this](double dx, double dy, bool isRecord) { onPlayerDrag(dx, dy, isRecord); }};
    QPointF m_standInPress;
    // The player counts among those its scene shows.
    bool m_counted = false;
};
