/*
 * Reveals the snapshot through a clip that grows on every tick. The last clip is itself the
 * progress, so the base class has to empty it before each pass.
 */
#include "playback/effects/AnimationCaRuPlayModel.h"

#include <QPainter>

AnimationCaRuPlayModel::AnimationCaRuPlayModel()
    : AnimationWipePlayModel(AnimationEntrance)
{
}

double AnimationCaRuPlayModel::straightStartOffset() const
{
    // The revealed part grows by whole units from nothing.
    return 0;
}

void AnimationCaRuPlayModel::clipStraight(QPainter &painter)
{
    if (m_direction == QLatin1String("left") || m_direction == QLatin1String("right")) {
        const int width = int(m_clip.width() + m_step);
        // For "right", a width of 200 and a step of 10 put the left edge at 190, then 180.
        const int left = m_direction == QLatin1String("left") ? 0 : m_width - width;
        m_clip = QRect(left, 0, width, m_height);
    } else {
        const int height = int(m_clip.height() + m_step);
        const int top = m_direction == QLatin1String("top") ? 0 : m_height - height;
        m_clip = QRect(0, top, m_width, height);
    }
    painter.setClipRect(m_clip);
}
