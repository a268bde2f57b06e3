#include "playback/effects/AnimationZoomOutPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

AnimationZoomOutPlayModel::AnimationZoomOutPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("zoom"), AnimationExit)
{
}

void AnimationZoomOutPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    // The bounds are in the target's coordinates; the geometry is in the
    // scene's, where the snapshot stands over the target.
    const QRectF start = m_curBound.translated(targetPos());
    const QRectF end(start.x() + start.width() / 2, start.y() + start.height() / 2, 2, 2);
    m_playItem->SetGeomAnimation(start, end, m_duration, QEasingCurve::Linear);
}

void AnimationZoomOutPlayModel::Play()
{
}
