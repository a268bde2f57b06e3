#pragma once

#include "media/ProxyMediaItem.h"

#include "PPTData/PPTAudio.h"

#include <QPointer>

class VideoControlWidget;

// A video on a board page: the video player in the item's proxy. The item
// moves and scales the proxy, turns the player's drags into recorded moves,
// hands the player to the board window for full screen and puts its
// screenshots on the page. A file video stands on the page at once; its
// duration and first frame follow when its media has loaded.
class VideoItem : public ProxyMediaItem
{
    Q_OBJECT
public:
    using PPTAudio = Bralen::Kesh_Desktop::PPTData::PPTAudio;

    VideoItem();

    int type() const override;

    void setPlayPath(QString path) { m_playPath = path; }
    QString playPath() const { return m_playPath; }
    // Builds the player of the file form in its proxy.
    void InitConTrolWidget();
    // With the element's audio information: a courseware video, first as a
    // stand-in showing the player at rest, at the player's size; the player
    // on it comes as ProxyMediaItem::standIn says, and plays at once when
    // its play button was clicked. Without any: nothing at all.
    void setElementData(const PPTElement *element, bool init) override;
    // Embeds the player; a player embedded already stays as it is.
    void setWidget(VideoControlWidget *player);
    VideoControlWidget *player() const;

    void setDataBound(const QRectF &rect) override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;

    QRectF committedRect() const { return m_rectangle; }

signals:
    void sigVideoPlay(bool isPlay);

protected:
    // The courseware player in place of the stand-in, in its rectangle.
    void makePlayer() override;
    // Plays at once.
    void playPressed() override;

private:
    void connectPlayer(VideoControlWidget *player);
    void onScreenShot(const QPixmap &pixmap);
    void onFullScreen(bool isFull);
    void connectScreenShot(VideoControlWidget *player);

    QRectF m_rectangle;
    QString m_playPath;
    QPointer<VideoControlWidget> m_player;
    // The courseware element's audio data, which the player takes.
    PPTAudio m_audio;
};
