/*
 * Puts a half-strength colorize effect on the snapshot once, in AfterInit; Play has nothing left
 * to do.
 */
#include "playback/effects/AnimationColoeModel.h"

#include "playback/BaseAnimationPixmapItem.h"

#include <QGraphicsColorizeEffect>

AnimationColoeModel::AnimationColoeModel()
    : BaseAnimationPlayModel(QStringLiteral("color"), AnimationEntrance)
{
}

void AnimationColoeModel::AfterInit()
{
    m_useAnimations = true;
    if (!m_playItem)
        return;
    auto *effect = new QGraphicsColorizeEffect;
    effect->setColor(QColor(0, 192, 192, 255));
    effect->setStrength(0.5);
    effect->setEnabled(true);
    // The item takes ownership of the effect and deletes the one it had before.
    m_playItem->setGraphicsEffect(effect);
}

void AnimationColoeModel::Play()
{
}
