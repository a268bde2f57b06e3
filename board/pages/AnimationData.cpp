/*
 * Sets an animation's kind and, if given, its name.
 */
#include "pages/AnimationData.h"

AnimationData::AnimationData(AnimationType type)
    : m_type(type)
{
}

AnimationData::AnimationData(const QString &name, AnimationType type)
    : m_type(type)
    , m_name(name)
{
}
