/*
 * Runs a position and an opacity animation side by side over the same duration, so the snapshot is
 * opaque just as it reaches its place; Play is empty.
 */
#include "playback/effects/AnimationFuXianPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

namespace {
constexpr double kFloatDistance = 50;
}

AnimationFuXianPlayModel::AnimationFuXianPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("peek"), AnimationEntrance)
{
}

void AnimationFuXianPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const QPointF p = playItemPos();
    // For a place at y 300 the motion starts at 350.
    m_playItem->SetPosAnimation(QPointF(p.x(), p.y() + kFloatDistance), p, m_duration, QEasingCurve::Linear);
    m_playItem->SetOpacityAnimation(0, 1, m_duration, QEasingCurve::Linear);
    m_interval = 100;
}

void AnimationFuXianPlayModel::Play()
{
}
