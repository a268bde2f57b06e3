/*
 * Turns the snapshot by a fixed angle per tick and spreads the 72 ticks of a full turn over the
 * duration through the interval.
 */
#include "playback/effects/AnimationRotatePlayModel.h"

#include "geometry/TransformAbout.h"
#include "playback/BaseAnimationPixmapItem.h"

namespace {
constexpr int kStepDegrees = 5;
constexpr int kStepsPerTurn = 360 / kStepDegrees;
} // namespace

AnimationRotatePlayModel::AnimationRotatePlayModel()
    : BaseAnimationPlayModel(QStringLiteral("rotate"), AnimationEmphasis)
{
}

void AnimationRotatePlayModel::AfterInit()
{
    m_step = kStepDegrees;
    // Rounded down: 3000 ms gives 41 ms, so 72 ticks take 2952 ms.
    m_interval = int(m_duration / kStepsPerTurn);
}

void AnimationRotatePlayModel::Play()
{
    if (!m_playItem)
        return;
    m_angle += m_step;
    const QPointF centre(m_mainBound.width() / 2, m_mainBound.height() / 2);
    // The angle is the total so far, as the new transform replaces the old one.
    m_playItem->setTransform(BoardGeometry::rotationAbout(m_angle, centre));
    m_playItem->update();
}
