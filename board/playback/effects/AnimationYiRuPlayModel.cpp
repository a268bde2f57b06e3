#include "playback/effects/AnimationYiRuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"
#include "playback/effects/FlyDirection.h"

AnimationYiRuPlayModel::AnimationYiRuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fly"), AnimationEntrance)
{
}

void AnimationYiRuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const QPointF p = playItemPos();
    const QPointF from = flyOffPagePoint(m_data.record.direction, p, m_curBound.width(), m_sceneSize);
    m_playItem->SetPosAnimation(from, p, m_duration, QEasingCurve::Linear);
    // The snapshot waits off the page during the trigger delay.
    m_playItem->setPos(from);
    m_interval = 100;
}

void AnimationYiRuPlayModel::Play()
{
}
