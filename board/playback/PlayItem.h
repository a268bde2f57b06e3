#pragma once

#include <QObject>
#include <QString>

class AnimationTimer;
class BaseAnimationPlayModel;
class BaseGraphicsItem;

// Drives one animation: waits for its trigger delay, ticks its effect model
// until the duration has passed, repeats as often as the courseware asks,
// then hides the snapshot, gives the board item its final visibility and
// reports the end.
class PlayItem : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of the model.
    PlayItem(const QString &playID, BaseAnimationPlayModel *model, BaseGraphicsItem *item);
    ~PlayItem() override;

    void StartPlay();
    // Ends the play at once; with emitFinished the end is reported.
    void EndPlay(bool emitFinished);

    bool isPlaying() const { return m_playing; }
    BaseAnimationPlayModel *model() const { return m_model; }

signals:
    // The last thing a play does; a receiver may delete the play.
    void playFinished(QString playID);

private slots:
    void playTimeout();
    void waitingTimeout();

private:
    void runOnePlay();
    void startTicking();
    void showFinalState();

    AnimationTimer *m_waitingTimer;
    AnimationTimer *m_tickTimer;
    BaseAnimationPlayModel *m_model;
    BaseGraphicsItem *m_item;
    QString m_playID;
    bool m_playing = false;
    int m_playCount = 0;
    int m_playsDone = 0;
};
