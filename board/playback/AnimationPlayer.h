#pragma once

#include "pages/AnimationData.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>

class MyScene;
class PlayItem;
class QGraphicsScene;

// Where a page stands in its animation steps.
struct PlayingData
{
    // Steps already played; the next one to play is at this position, the
    // one to undo just before it.
    int index = 0;
    QList<QList<AnimationData *>> steps;
};

// Plays the animation steps of the page on show, one step per forward
// command, and undoes them one per backward command. Each animated item is
// photographed once at the start of its step and an effect model animates
// the picture in its place; undoing a step only restores the visibility its
// targets had before. The player holds the steps' records, it never owns
// them: the pages do.
class AnimationPlayer : public QObject
{
    Q_OBJECT
public:
    AnimationPlayer();
    ~AnimationPlayer() override;

    void setPlayScene(MyScene *scene);
    // Sets the page's steps, back at the first one.
    void addPlayList(QString const &slideId, QList<QList<AnimationData *>> const &steps);
    // Forgets every page's steps: the pages that hold them are going.
    void clearPlayLists();
    void toggleSlide(QString const &slideId);

    bool HasNextAnimation() const { return m_hasNext; }
    bool HasLastAnimation() const { return m_hasLast; }
    void PlayNext();
    void PlayLast();
    // Ends every running play at once in its final state.
    void EndPlay();

private slots:
    void finishPlayItem(QString const &playID);

private:
    // Where a step's plays stopped: the animation and its target from which
    // on the rest took their end at once; no animation when all play.
    struct StepCut
    {
        int animation = -1;
        int target = 0;
    };

    void playNextprivate();
    // The plays of the step's targets, in order, up to
    // LessonBounds::TargetsPlayedPerStep targets, which played names.
    StepCut preparePlays(QList<AnimationData *> const &step, QSet<QString> &played);
    // The targets past the cut that do not play take the visibility their
    // play would end in; the number of items that did.
    int endAtOnce(QList<AnimationData *> const &step, StepCut cut, QSet<QString> const &played);
    // The factory has a model for the animation's kind and name.
    static bool hasEffect(AnimationData const &animation);
    void playLastPrivate();
    void clearCacha();
    // The play of one animation on one of its targets, its group's box
    // moving as unit, under its key in the running plays, started later with
    // the others of its step; null when the target or the effect is missing.
    PlayItem *preparePlay(AnimationData const &animation, QString const &target, QRectF const &unit,
                          QString const &key);
    // The scene box of a group's members, which move as one; null for none.
    QRectF movingUnit(QStringList const &members) const;
    void updateFlags(PlayingData const &entry);
    void releasePlay(PlayItem *play);

    QPointer<MyScene> m_scene;
    QGraphicsScene *m_offscreenScene;
    QString m_currentSlide;
    QHash<QString, PlayingData> m_playLists;
    QHash<QString, PlayItem *> m_playing;
    bool m_hasNext = false;
    bool m_hasLast = false;
};
