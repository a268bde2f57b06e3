#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QPointer>

class QGraphicsProxyWidget;
class VideoControlWidget;

// A video on a board page: the video player, embedded through a proxy that
// is a child of this item. The item stays at the scene origin, moves and
// scales the proxy, turns the player's drags into recorded moves, hands the
// player to the board window for full screen and puts its screenshots on the
// page. A file video becomes visible once its media has loaded.
class VideoItem : public BaseGraphicsItem
{
    Q_OBJECT
public:
    VideoItem();
    ~VideoItem() override;

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;

    void setPlayPath(QString path) { m_playPath = path; }
    QString playPath() const { return m_playPath; }
    // Builds the player of the file form; the proxy follows when it loads.
    void InitConTrolWidget();
    // With the element's audio information: a courseware player on it, at
    // once in a proxy. Without any: nothing at all.
    void setElementData(const PPTElement *element, bool init) override;
    // Embeds the player; a second report of a loaded player changes nothing.
    void setWidget(VideoControlWidget *player);
    QGraphicsProxyWidget *getWidget() const { return m_proxy; }
    VideoControlWidget *player() const;

    void setDataBound(const QRectF &rect) override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override {}

    QPointF proxyPosition() const { return m_proxyPos; }
    QRectF committedRect() const { return m_rectangle; }

signals:
    void sigVideoPlay(bool isPlay);

private:
    void onScreenShot(const QPixmap &pixmap);
    void onDrag(double dx, double dy, bool isRecord);
    void onFullScreen(bool isFull);
    void connectScreenShot(VideoControlWidget *player);

    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointF m_proxyPos;
    QRectF m_rectangle;
    QString m_playPath;
    QPointer<VideoControlWidget> m_player;
};
