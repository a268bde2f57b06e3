/*
 * Builds the whole drop in AfterInit as a sequence of position animations and hands it to the
 * snapshot; Play is empty. Every segment starts at the point where the one before it ended, so the
 * motion has no jumps.
 */
#include "playback/effects/AnimationDiaoLuoPlayModel.h"

#include "playback/BaseAnimationPixmapItem.h"
#include "playback/PropertyAnimation.h"

#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {

QPropertyAnimation *AddPosAnimation(QObject *target, const QPointF &from, const QPointF &to, double durationMs,
                                    QEasingCurve curve)
{
    return makePropertyAnimation(target, "pos", from, to, durationMs, curve);
}

// One segment of the drop: from where to where, its share of the duration
// and its easing.
struct FallSegment
{
    int from; // index into the way points
    int to;
    double share;
    QEasingCurve::Type curve;
};

} // namespace

AnimationDiaoLuoPlayModel::AnimationDiaoLuoPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("fall"), AnimationEntrance)
{
}

void AnimationDiaoLuoPlayModel::AfterInit()
{
    if (!beginPropertyAnimations())
        return;
    m_interval = 100;

    const QPointF p = playItemPos();
    // In a scene 1000 high, half is 500: the snapshot starts 500 above its place and the bounces
    // peak 140, 75 and 40 above it.
    const double half = m_sceneSize.height() * 0.5;
    // 0 is the place itself; 1 the start above it; 2 to 4 the bounce peaks.
    const QPointF points[] = {
        p,
        QPointF(p.x(), p.y() - half),
        QPointF(p.x(), p.y() - 0.28 * half),
        QPointF(p.x(), p.y() - 0.15 * half),
        QPointF(p.x(), p.y() - 0.08 * half),
    };
    // Falls speed up (InQuad) and rises slow down (OutQuad). The shares add up to 0.93, so in a
    // 1000 ms effect the motion ends at 930 ms and the snapshot rests in place for the remainder.
    const FallSegment segments[] = {
        {1, 0, 0.35, QEasingCurve::InQuad},  {0, 2, 0.18, QEasingCurve::OutQuad}, {2, 0, 0.16, QEasingCurve::InQuad},
        {0, 3, 0.10, QEasingCurve::OutQuad}, {3, 0, 0.06, QEasingCurve::InQuad},  {0, 4, 0.05, QEasingCurve::OutQuad},
        {4, 0, 0.03, QEasingCurve::InQuad},
    };

    auto *group = new QSequentialAnimationGroup;
    const double d = double(m_duration);
    for (const FallSegment &segment : segments) {
        // The group takes ownership of the segment, which was made without a parent.
        group->addAnimation(
            AddPosAnimation(m_playItem, points[segment.from], points[segment.to], segment.share * d, segment.curve));
    }
    m_playItem->AddAnimationGroup(group);
}

void AnimationDiaoLuoPlayModel::Play()
{
}
