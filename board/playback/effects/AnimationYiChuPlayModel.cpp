/*
 * Sets up one linear move from the snapshot's place to the point flyOffPage gives; the item's
 * position animation does the work, so Play stays empty.
 */
#include "playback/effects/AnimationYiChuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

AnimationYiChuPlayModel::AnimationYiChuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fly"), AnimationExit)
{
}

void AnimationYiChuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const QPointF p = playItemPos();
    const QPointF to = flyOffPage(p);
    m_playItem->SetPosAnimation(p, to, m_duration, QEasingCurve::Linear);
    m_interval = 100;
}

void AnimationYiChuPlayModel::Play()
{
}
