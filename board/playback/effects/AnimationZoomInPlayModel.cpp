/*
 * Animates the item's geometry from a small centred square to its full bounds, so Play has no
 * work.
 */
#include "playback/effects/AnimationZoomInPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

AnimationZoomInPlayModel::AnimationZoomInPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("zoom"), AnimationEntrance)
{
}

void AnimationZoomInPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const QPointF p = playItemPos();
    const double w = m_curBound.width();
    const double h = m_curBound.height();
    const QPointF c(p.x() + w / 2, p.y() + h / 2);
    // At p (100, 50) with bounds 200 x 100, the centre is (200, 100), the start (198, 98, 4, 4)
    // and the end (100, 50, 200, 100).
    const QRectF start(c.x() - 2, c.y() - 2, 4, 4);
    const QRectF end(c.x() - w / 2, c.y() - h / 2, w, h);
    m_playItem->SetGeomAnimation(start, end, m_duration, QEasingCurve::OutQuad);
    m_playItem->setGeometry(start);
}

void AnimationZoomInPlayModel::Play()
{
}
