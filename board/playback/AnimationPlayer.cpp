#include "playback/AnimationPlayer.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CommonUITool.h"
#include "pages/LessonBounds.h"
#include "playback/AnimationPlayFactory.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/ItemSnapshot.h"
#include "playback/PlayItem.h"
#include "playback/SnapshotFiles.h"
#include "scene/MyScene.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QSet>

#include <memory>

AnimationPlayer::AnimationPlayer()
    : m_offscreenScene(new QGraphicsScene(0, 0, CommonUITool::fullSize.width(), CommonUITool::fullSize.height()))
{
}

AnimationPlayer::~AnimationPlayer()
{
    clearCacha();
    // Empty but while a snapshot is taken, which never spans an event.
    delete m_offscreenScene;
}

void AnimationPlayer::setPlayScene(MyScene *scene)
{
    m_scene = scene;
}

void AnimationPlayer::addPlayList(QString const &slideId, QList<QList<AnimationData *>> const &steps)
{
    PlayingData entry;
    entry.steps = steps;
    m_playLists.insert(slideId, entry);
}

void AnimationPlayer::clearPlayLists()
{
    clearCacha();
    m_playLists.clear();
    m_hasNext = false;
    m_hasLast = false;
}

void AnimationPlayer::toggleSlide(QString const &slideId)
{
    EndPlay();
    m_currentSlide = slideId;
    m_hasNext = false;
    m_hasLast = false;
    m_playing.clear();
    const auto entry = m_playLists.constFind(slideId);
    if (entry != m_playLists.constEnd())
        updateFlags(*entry);
}

void AnimationPlayer::updateFlags(PlayingData const &entry)
{
    m_hasNext = entry.index < entry.steps.size();
    m_hasLast = entry.index > 0;
}

void AnimationPlayer::PlayNext()
{
    qDebug() << "AnimationPlayer::PlayNext()";
    if (m_scene && m_hasNext)
        playNextprivate();
}

void AnimationPlayer::PlayLast()
{
    qDebug() << "AnimationPlayer::PlayLast()";
    if (m_scene && m_hasLast)
        playLastPrivate();
}

void AnimationPlayer::EndPlay()
{
    clearCacha();
}

void AnimationPlayer::playNextprivate()
{
    const auto found = m_playLists.find(m_currentSlide);
    if (found == m_playLists.end()) {
        m_hasNext = false;
        return;
    }
    if (found->index >= found->steps.size()) {
        m_hasNext = false;
        return;
    }
    clearCacha();
    const QList<AnimationData *> step = found->steps.at(found->index);
    QSet<QString> played;
    const StepCut cut = preparePlays(step, played);
    if (cut.animation >= 0) {
        const int ended = endAtOnce(step, cut, played);
        qWarning() << "animation step" << found->index + 1 << "of page" << m_currentSlide << "plays on"
                   << LessonBounds::TargetsPlayedPerStep << "items;" << ended << "more take their end at once";
    }
    for (PlayItem *play : qAsConst(m_playing))
        play->StartPlay();
    // Playing may have changed the table (a play that ends at once), so
    // the entry is looked up again.
    PlayingData &entry = m_playLists[m_currentSlide];
    ++entry.index;
    updateFlags(entry);
}

AnimationPlayer::StepCut AnimationPlayer::preparePlays(QList<AnimationData *> const &step, QSet<QString> &played)
{
    // Per play id, the suffix from which a free key is looked for.
    QHash<QString, int> nextSuffix;
    // Per animated element or group, the box its members' plays move as one.
    QHash<QString, QRectF> units;
    int visited = 0;
    for (int a = 0; a < step.size(); ++a) {
        AnimationData const *animation = step.at(a);
        if (!animation)
            continue;
        auto unit = units.constFind(animation->GetShapeID());
        if (unit == units.constEnd())
            unit = units.insert(animation->GetShapeID(), movingUnit(animation->unitMembers));
        const QStringList targets = animation->targets();
        for (int t = 0; t < targets.size(); ++t) {
            if (visited == LessonBounds::TargetsPlayedPerStep)
                return {a, t};
            ++visited;
            // Ids are unique within a page, but each member of a group
            // plays the group's animation, and two animations of a step
            // may share one: every play after the first under an id gets a
            // key of its own.
            QString key = animation->playID;
            int &n = nextSuffix[animation->playID];
            if (n == 0)
                n = 2;
            while (m_playing.contains(key))
                key = animation->playID + QStringLiteral("#%1").arg(n++);
            played.insert(targets.at(t));
            if (PlayItem *play = preparePlay(*animation, targets.at(t), *unit, key))
                m_playing.insert(key, play);
        }
    }
    return {};
}

bool AnimationPlayer::hasEffect(AnimationData const &animation)
{
    std::unique_ptr<BaseAnimationPlayModel> model(
        AnimationPlayFactory::GetPlayModel(animation.GetType(), animation.GetName()));
    return model != nullptr;
}

int AnimationPlayer::endAtOnce(QList<AnimationData *> const &step, StepCut cut, QSet<QString> const &played)
{
    // Backwards, each item once: the last animation of the step on an item
    // gives its end, as the last play to end would; an item that plays ends
    // with its play. A group already gone through gives all its members.
    QSet<QString> decided = played;
    QSet<QString> groupsDone;
    int ended = 0;
    for (int a = step.size() - 1; a >= cut.animation; --a) {
        AnimationData const *animation = step.at(a);
        if (!animation)
            continue;
        if (!animation->unitMembers.isEmpty()) {
            if (groupsDone.contains(animation->GetShapeID()))
                continue;
            groupsDone.insert(animation->GetShapeID());
        }
        if (!hasEffect(*animation))
            continue;
        const QStringList targets = animation->targets();
        for (int t = a == cut.animation ? cut.target : 0; t < targets.size(); ++t) {
            if (decided.contains(targets.at(t)))
                continue;
            decided.insert(targets.at(t));
            if (BaseGraphicsItem *item = m_scene->queryItem(targets.at(t))) {
                item->setVisible(animation->GetType() != AnimationExit);
                ++ended;
            }
        }
    }
    return ended;
}

QRectF AnimationPlayer::movingUnit(QStringList const &members) const
{
    QRectF unit;
    for (QString const &member : members) {
        if (BaseGraphicsItem *item = m_scene->queryItem(member))
            unit |= item->sceneBoundingRect();
    }
    return unit;
}

PlayItem *AnimationPlayer::preparePlay(AnimationData const &animation, QString const &target, QRectF const &unit,
                                       QString const &key)
{
    BaseGraphicsItem *item = m_scene->queryItem(target);
    if (!item)
        return nullptr;
    BaseAnimationPlayModel *model = AnimationPlayFactory::GetPlayModel(animation.GetType(), animation.GetName());
    if (!model)
        return nullptr;
    const QRectF sceneRect = m_scene->sceneRect();
    model->SetSceneSize(QSize(int(sceneRect.width()), int(sceneRect.height())));
    model->setMainBount(item->boundingRect());
    model->setMovingUnit(unit);

    const ItemSnapshot shot = ItemSnapshot::take(item, m_offscreenScene);
    SnapshotFiles::save(shot.pixmap);
    model->Init(item, shot.pixmap, QRectF(shot.bound), animation);

    model->AfterInit();
    item->hide();
    if (QGraphicsItem *playItem = model->GetPlayItem())
        m_scene->addItem(playItem);
    m_scene->update();

    auto *play = new PlayItem(key, model, item);
    connect(play, &PlayItem::playFinished, this, &AnimationPlayer::finishPlayItem);
    return play;
}

void AnimationPlayer::playLastPrivate()
{
    if (!m_hasLast)
        return;
    clearCacha();
    PlayingData &entry = m_playLists[m_currentSlide];
    const QList<AnimationData *> step = entry.steps.at(entry.index - 1);
    // Backwards, each item once: the last entrance or exit of the step on
    // an item decides what it shows, as if each were undone in turn. A
    // group already gone through gives all its members.
    QSet<QString> decided;
    QSet<QString> groupsDone;
    for (auto animation = step.crbegin(); animation != step.crend(); ++animation) {
        if (!*animation || (*animation)->GetType() == AnimationEmphasis)
            continue;
        if (!(*animation)->unitMembers.isEmpty()) {
            if (groupsDone.contains((*animation)->GetShapeID()))
                continue;
            groupsDone.insert((*animation)->GetShapeID());
        }
        for (QString const &target : (*animation)->targets()) {
            if (decided.contains(target))
                continue;
            decided.insert(target);
            if (BaseGraphicsItem *item = m_scene->queryItem(target))
                item->setVisible((*animation)->GetType() == AnimationExit);
        }
    }
    --entry.index;
    updateFlags(entry);
}

void AnimationPlayer::finishPlayItem(QString const &playID)
{
    PlayItem *play = m_playing.take(playID);
    if (play)
        releasePlay(play);
}

void AnimationPlayer::releasePlay(PlayItem *play)
{
    play->disconnect(this);
    if (QGraphicsItem *playItem = play->model()->GetPlayItem())
        delete playItem;
    delete play;
}

void AnimationPlayer::clearCacha()
{
    const QHash<QString, PlayItem *> plays = std::exchange(m_playing, {});
    for (PlayItem *play : plays) {
        play->disconnect(this);
        if (play->isPlaying())
            play->EndPlay(false);
        releasePlay(play);
    }
}
