#include "playback/effects/AnimationQiangDiaoPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"

namespace {
// The element rests at its reduced size for at most this long at the end.
constexpr qint64 kLongestTailMs = 150;
constexpr double kGrownShare = 0.7;
} // namespace

AnimationQiangDiaoPlayModel::AnimationQiangDiaoPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("stress"), AnimationEntrance)
{
}

void AnimationQiangDiaoPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    const double w = m_curBound.width();
    const double h = m_curBound.height();
    // The bounds are in the target's coordinates; the geometry is in the
    // scene's, where the snapshot stands over the target.
    const QPointF corner = m_mainBound.topLeft() + targetPos();
    const QPointF c(corner.x() + w / 2, corner.y() + h / 2);
    const QRectF start(c.x() - 2, c.y() - 2, 4, 4);
    const QRectF end(c.x() - kGrownShare / 2 * w, c.y() - kGrownShare / 2 * h, kGrownShare * w, kGrownShare * h);

    const qint64 tail = m_duration * 0.1 >= kLongestTailMs ? kLongestTailMs : qint64(m_duration * 0.1);
    m_playItem->SetGeomAnimation(start, end, double(m_duration - tail), QEasingCurve::OutCubic);
    m_playItem->setGeometry(start);
    m_interval = int(tail * 0.5);
}

void AnimationQiangDiaoPlayModel::Play()
{
}
