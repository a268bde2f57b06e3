#pragma once

#include "PPTData/PPTAudio.h"
#include "media/IncubatedFace.h"
#include "media/PlayerDrag.h"

#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QPointer>
#include <QQuickWidget>
#include <QStringList>
#include <QVariant>

// The board's audio player: a small floating QML face
// ("audioControlToolWidget.qml") over a media player. The face binds to the
// properties below and writes them; the widget never calls the face. The file
// form plays one file; the courseware form plays the element's list of files
// with the cue points of the file chosen. Drags come out as offsets from the
// press point, the volume icon as a request for the volume pop-up.
class AudioControlWidget : public QQuickWidget
{
    Q_OBJECT
    Q_PROPERTY(int cIsPlay READ isPlay WRITE setIsPlay NOTIFY playChanged)
    Q_PROPERTY(int cProgressValue READ progressValue WRITE setProgressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int cTo READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(int cFrom READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QString cPlayTime READ getPlayTime WRITE setPlayTime NOTIFY playTimeChanged)
    Q_PROPERTY(QString cDurationTime READ getDurationTime WRITE setDurationTime NOTIFY durationTimeChanged)
    Q_PROPERTY(QStringList cAudioLists READ getAudioLists WRITE setAudioLists NOTIFY audioListsChanged)
    Q_PROPERTY(QStringList cAudioDots READ getAudioDots WRITE setAudioDots NOTIFY audioDotsChanged)
    // Empty while the file plays; a short text once the back end gave up on it.
    Q_PROPERTY(QString cMessage READ message NOTIFY messageChanged)
public:
    using PPTAudio = Bralen::Kesh_Desktop::PPTData::PPTAudio;

    // The file form: one file, no list and no cue points.
    AudioControlWidget(QWidget *parent, QString path);
    // The courseware form: no player until setAudioData; the face is built
    // in the background (facePending() until it stands) while the widget
    // already has the collapsed face's size.
    explicit AudioControlWidget(QWidget *parent);
    ~AudioControlWidget() override;

    // Takes the element's audio data: the list of files (in the courseware
    // media folder) and the first file's cue points, and a player on them.
    // A name that leads out of the media folder keeps its place in the list
    // but plays nothing.
    void setAudioData(const PPTAudio &audio);
    // The same spread over later event-loop turns, a part of the back end
    // per turn; backEndStarted() once the player stands.
    void startAudioData(const PPTAudio &audio);
    void updataAudioDots();
    void updataAudioLists();

    // Whether the player plays, or will once its back end stands.
    bool isPlay() const { return m_playing; }
    void setIsPlay(bool isPlay);
    int progressValue() const { return m_progressValue; }
    void setProgressValue(int seconds);
    int to() const { return m_to; }
    void setTo(int to);
    int from() const { return m_from; }
    void setFrom(int from);
    QString getPlayTime() const { return m_playTime; }
    void setPlayTime(const QString &text);
    QString getDurationTime() const { return m_durationTime; }
    void setDurationTime(const QString &text);
    QList<QString> getAudioLists() const { return m_audioLists; }
    void setAudioLists(const QList<QString> &names);
    QList<QString> getAudioDots() const { return m_audioDots; }
    void setAudioDots(const QList<QString> &cues);

    QString message() const { return m_message; }

    int getVolum() const { return m_volume; }
    int currentIndex() const { return m_currentIndex; }
    QMediaPlayer *player() const { return m_player; }
    QMediaPlaylist *playlist() const { return m_playlist; }
    bool facePending() const { return m_face && !m_face->isReady(); }

public slots:
    void setSize(int w, int h);
    void onPress(int x, int y);
    void onMove(int x, int y);
    void onRelease(int x, int y);
    void onVolumClick();
    void onPressDotStr(QString str);
    void onClickNameIndex(int index);
    void onVolumChanged(QVariant value);
    void onSlider(qlonglong value);
    void onAudioPlay(bool isPlay);
    void onDuration(qlonglong value);

signals:
    void playChanged();
    void progressValueChanged();
    void toChanged();
    void fromChanged();
    void playTimeChanged();
    void durationTimeChanged();
    void audioListsChanged();
    void audioDotsChanged();
    void volumChanged();
    void sigMove(double offsetX, double offsetY, bool isRecord);
    void sigVolumClick();
    void sigInitSuccessfull();
    void messageChanged();
    // The courseware form's face has drawn its first frame (or could not
    // be built); may come again with later frames.
    void faceSettled();
    void backEndStarted();

private:
    void prepareFace();
    void initFace();
    void createPlayer();
    QMediaPlayer *newPlayer();
    // The courseware files of the audio lists, the refused ones as empty
    // entries.
    QMediaPlaylist *newPlaylist() const;
    void takeAudioData(const PPTAudio &audio);
    void connectPlayer();
    void onMediaStatus();
    // Logs why the back end cannot play the media and says so on the face.
    void showFailure(const QString &reason);

    PlayerDrag m_drag{[this](double dx, double dy, bool isRecord) { emit sigMove(dx, dy, isRecord); }};
    int m_volume;
    bool m_playing = false;
    int m_progressValue = 0;
    int m_to = 20;
    int m_from = 0;
    QPointer<QMediaPlayer> m_player;
    QPointer<QMediaPlaylist> m_playlist;
    QString m_playTime;
    QString m_durationTime;
    PPTAudio m_audio;
    QStringList m_audioLists;
    QStringList m_audioDots;
    int m_currentIndex = 0;
    QString m_message;
    QPointer<IncubatedFace> m_face;
};
