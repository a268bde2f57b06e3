/*
 * Starts a position and an opacity animation of equal length in AfterInit, so the snapshot is
 * fully faded just as it arrives; Play is empty.
 */
#include "playback/effects/AnimationFuChuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

namespace {
constexpr double kFloatDistance = 50;
}

AnimationFuChuPlayModel::AnimationFuChuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fuchu"), AnimationExit)
{
}

void AnimationFuChuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const QPointF p = playItemPos();
    // Scene y grows downwards: from y 300 the snapshot moves to 250.
    m_playItem->SetPosAnimation(p, QPointF(p.x(), p.y() - kFloatDistance), m_duration, QEasingCurve::Linear);
    m_playItem->SetOpacityAnimation(1, 0, m_duration, QEasingCurve::Linear);
    m_interval = 100;
}

void AnimationFuChuPlayModel::Play()
{
}
