/*
 * Hides the snapshot by shrinking the clip through which the base class redraws it.
 * straightStartOffset says where the moving edge begins, and clipStraight moves it one step before
 * clipping.
 */
#include "playback/effects/AnimationCaChuPlayModel.h"

#include <QPainter>

AnimationCaChuPlayModel::AnimationCaChuPlayModel()
    : AnimationWipePlayModel(AnimationExit)
{
}

double AnimationCaChuPlayModel::straightStartOffset() const
{
    if (m_direction == QLatin1String("left"))
        return m_width;
    if (m_direction == QLatin1String("top"))
        return m_height;
    return 0;
}

void AnimationCaChuPlayModel::clipStraight(QPainter &painter)
{
    // Past the far side the visible part is simply empty.
    if (m_direction == QLatin1String("left")) {
        // With a width of 200 the step is 10, so the visible width goes 190, 180 and so on to 0.
        m_offset -= m_step;
        m_clip = clampedRect(0, 0, int(m_offset), m_height);
    } else if (m_direction == QLatin1String("right")) {
        m_offset += m_step;
        // The rectangle keeps its full width; what reaches beyond the frame is cut off.
        m_clip = clampedRect(int(m_offset), 0, m_width, m_height);
    } else if (m_direction == QLatin1String("top")) {
        m_offset -= m_step;
        m_clip = clampedRect(0, 0, m_width, int(m_offset));
    } else {
        m_offset += m_step;
        m_clip = clampedRect(0, int(m_offset), m_width, m_height);
    }
    painter.setClipRect(m_clip);
}
