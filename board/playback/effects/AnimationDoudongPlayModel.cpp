/*
 * Works out a new angle on every tick and sets it as the snapshot's whole transform, so turns do
 * not add up in the item.
 */
#include "playback/effects/AnimationDoudongPlayModel.h"

#include "geometry/TransformAbout.h"
#include "playback/BaseAnimationPixmapItem.h"

namespace {
constexpr int kLargestAngle = 12;
}

AnimationDoudongPlayModel::AnimationDoudongPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("twitch"), AnimationEmphasis)
{
}

void AnimationDoudongPlayModel::AfterInit()
{
}

void AnimationDoudongPlayModel::Play()
{
    if (!m_playItem)
        return;
    const int next = m_swingForward ? m_angle + m_step : m_angle - m_step;
    // From 0 the angle goes -3, -6, -9, -12; the next step would give -15, so it stays at -12 for
    // one more tick and turns back. The same happens at 12.
    if (next < -kLargestAngle) {
        m_angle = -kLargestAngle;
        m_swingForward = true;
    } else if (next <= kLargestAngle) {
        m_angle = next;
    } else {
        m_angle = kLargestAngle;
        m_swingForward = false;
    }
    const QPointF centre(m_curBound.width() / 2, m_curBound.height() / 2);
    m_playItem->setTransform(BoardGeometry::rotationAbout(m_angle, centre));
    m_playItem->update();
}
