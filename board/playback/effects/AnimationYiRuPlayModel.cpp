/*
 * Moves the snapshot linearly from the point flyOffPage gives to its own place through the item's
 * position animation, leaving Play nothing to do.
 */
#include "playback/effects/AnimationYiRuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

AnimationYiRuPlayModel::AnimationYiRuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fly"), AnimationEntrance)
{
}

void AnimationYiRuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    // The resting place is read before setPos moves the item away from it.
    const QPointF p = playItemPos();
    const QPointF from = flyOffPage(p);
    m_playItem->SetPosAnimation(from, p, m_duration, QEasingCurve::Linear);
    // The snapshot waits off the page during the trigger delay.
    m_playItem->setPos(from);
    m_interval = 100;
}

void AnimationYiRuPlayModel::Play()
{
}
