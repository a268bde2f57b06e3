#pragma once

#include "media/ProxyMediaItem.h"

#include <QPointer>

class AudioControlWidget;

// An audio player on a board page, in the item's proxy. The player keeps
// the size its face gives it; drags become recorded moves. A file audio
// stands in the middle of the screen at once; its duration follows when its
// media has loaded.
class AudioItem : public ProxyMediaItem
{
    Q_OBJECT
public:
    AudioItem();

    int type() const override;

    void setPlayPath(QString path) { m_playPath = path; }
    QString playPath() const { return m_playPath; }
    // Builds the player of the file form in its proxy.
    void InitConTrolWidget();
    // With the element's audio information: a courseware player on it, at
    // once in a proxy at its size: the board's spare player with its face
    // drawn when one is ready, else a new one whose face follows on later
    // event-loop turns; the back end follows on later turns. Without any:
    // nothing at all.
    void setElementData(const PPTElement *element, bool init) override;
    // Embeds the player in the middle of the screen; a player embedded
    // already stays as it is.
    void setWidget(AudioControlWidget *player);
    AudioControlWidget *player() const;

    void setDataBound(const QRectF &rect) override;

signals:
    void sigAudioPlay(bool isPlay);

private:
    void connectVolume(AudioControlWidget *player);

    QString m_playPath;
    QPointer<AudioControlWidget> m_player;
};
