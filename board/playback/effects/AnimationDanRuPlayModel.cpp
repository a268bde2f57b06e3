/*
 * Leaves the fade to a single opacity animation set up in AfterInit; Play is empty.
 */
#include "playback/effects/AnimationDanRuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

AnimationDanRuPlayModel::AnimationDanRuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fade"), AnimationEntrance)
{
}

void AnimationDanRuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    m_playItem->SetOpacityAnimation(0, 1, m_duration, QEasingCurve::Linear);
    // The ticks only poll for the end, so they can be coarse.
    m_interval = 100;
}

void AnimationDanRuPlayModel::Play()
{
}
