#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QPointer>

class AudioControlWidget;
class QGraphicsProxyWidget;

// An audio player on a board page, embedded through a proxy that is a child
// of this item, as for the video item. The player keeps the size its face
// gives it; drags become recorded moves. A file audio becomes visible once
// its media has loaded, in the middle of the screen.
class AudioItem : public BaseGraphicsItem
{
    Q_OBJECT
public:
    AudioItem();
    ~AudioItem() override;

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
    // Embeds the player in the middle of the screen; a second report of a
    // loaded player changes nothing.
    void setWidget(AudioControlWidget *player);
    QGraphicsProxyWidget *getWidget() const { return m_proxy; }
    AudioControlWidget *player() const;

    void setDataBound(const QRectF &rect) override;
    void move(double dx, double dy, bool isRecord) override;
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override {}

    QPointF proxyPosition() const { return m_proxyPos; }

signals:
    void sigAudioPlay(bool isPlay);

private:
    void connectVolume(AudioControlWidget *player);
    void onDrag(double dx, double dy, bool isRecord);

    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointF m_proxyPos;
    QString m_playPath;
    QPointer<AudioControlWidget> m_player;
};
