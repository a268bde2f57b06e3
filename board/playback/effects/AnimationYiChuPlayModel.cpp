#include "playback/effects/AnimationYiChuPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"
#include "playback/effects/FlyDirection.h"

AnimationYiChuPlayModel::AnimationYiChuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fly"), AnimationExit)
{
}

void AnimationYiChuPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const QPointF p = playItemPos();
    const QPointF to = flyOffPagePoint(m_data.record.direction, p, m_curBound.width(), m_sceneSize);
    m_playItem->SetPosAnimation(p, to, m_duration, QEasingCurve::Linear);
    m_interval = 100;
}

void AnimationYiChuPlayModel::Play()
{
}
