/*
 * Hands the whole fade to one opacity animation on the snapshot, so Play stays empty.
 */
#include "playback/effects/AnimationDanChuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

AnimationDanChuPlayModel::AnimationDanChuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fade"), AnimationExit)
{
}

void AnimationDanChuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    m_playItem->SetOpacityAnimation(1, 0, m_duration, QEasingCurve::Linear);
    // Ticks draw nothing here; they only let the end be noticed.
    m_interval = 100;
}

void AnimationDanChuPlayModel::Play()
{
}
