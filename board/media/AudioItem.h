#pragma once

#include "media/ProxyMediaItem.h"

#include "PPTData/PPTAudio.h"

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
    // With the element's audio information: a courseware audio, first as a
    // stand-in showing the collapsed face, at its size; the
    // player on it comes as ProxyMediaItem::standIn says: the board's spare
    // player with its face drawn when one is ready, else a new one whose
    // face follows on later event-loop turns; the back end follows on later
    // turns. Without any: nothing at all.
    void setElementData(const PPTElement *element, bool init) override;
    // Embeds the player in the middle of the screen; a player embedded
    // already stays as it is.
    void setWidget(AudioControlWidget *player);
    AudioControlWidget *player() const;

    void setDataBound(const QRectF &rect) override;

signals:
    void sigAudioPlay(bool isPlay);

protected:
    void makePlayer() override;
    // Plays as soon as the player's back end stands.
    void playPressed() override;

private:
    void connectVolume(AudioControlWidget *player);
    void connectPlayer(AudioControlWidget *player);

    QString m_playPath;
    QPointer<AudioControlWidget> m_player;
    // The courseware element's audio data, which the player takes.
    Bralen::Kesh_Desktop::PPTData::PPTAudio m_audio;
};
