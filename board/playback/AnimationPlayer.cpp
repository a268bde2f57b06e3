#include "playback/AnimationPlayer.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CommonUITool.h"
#include "playback/AnimationPlayFactory.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/ItemSnapshot.h"
#include "playback/PlayItem.h"
#include "playback/SnapshotFiles.h"
#include "scene/MyScene.h"

#include <QDebug>
#include <QGraphicsScene>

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
    for (AnimationData const *animation : step) {
        if (!animation)
            continue;
        // Ids are unique within a page; should two animations of a step
        // share one, both play, the second under a key of its own.
        QString key = animation->playID;
        for (int n = 2; m_playing.contains(key); ++n)
            key = animation->playID + QStringLiteral("#%1").arg(n);
        if (PlayItem *play = preparePlay(*animation, key))
            m_playing.insert(key, play);
    }
    for (PlayItem *play : qAsConst(m_playing))
        play->StartPlay();
    // Playing may have changed the table (a play that ends at once), so
    // the entry is looked up again.
    PlayingData &entry = m_playLists[m_currentSlide];
    ++entry.index;
    updateFlags(entry);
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

PlayItem *AnimationPlayer::preparePlay(AnimationData const &animation, QString const &key)
{
    BaseGraphicsItem *item = m_scene->queryItem(animation.GetShapeID());
    if (!item)
        return nullptr;
    BaseAnimationPlayModel *model = AnimationPlayFactory::GetPlayModel(animation.GetType(), animation.GetName());
    if (!model)
        return nullptr;
    const QRectF sceneRect = m_scene->sceneRect();
    model->SetSceneSize(QSize(int(sceneRect.width()), int(sceneRect.height())));
    model->setMainBount(item->boundingRect());
    model->setMovingUnit(movingUnit(animation.unitMembers));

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
    for (AnimationData const *animation : step) {
        if (!animation)
            continue;
        BaseGraphicsItem *item = m_scene->queryItem(animation->GetShapeID());
        if (!item)
            continue;
        if (animation->GetType() == AnimationEntrance)
            item->hide();
        else if (animation->GetType() == AnimationExit)
            item->show();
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
