/*
 * Builds an animation from its kind and an optional name; the record fields are filled in
 * separately.
 */
#include "AnimationData.h"

AnimationData::AnimationData(AnimationType type)
    : m_animationType(type)
{
}

AnimationData::AnimationData(const QString& name, AnimationType type)
    : m_animationType(type)
    , m_name(name)
{
}

// Touches only the record fields: kind, name, shape id and playID stay as they were.
void AnimationData::setRecord(const Bralen::Kesh_Desktop::PPTData::PPTAnimation& record)
{
    id = record.id;
    elId = record.elId;
    effect = record.effect;
    type = record.type;
    duration = record.duration;
    triggerDelayTime = record.triggerDelayTime;
    frequency = record.frequency;
    trigger = record.trigger;
    order = record.order;
    explain = record.explain;
    direction = record.direction;
    other = record.other;
    OrderType = record.OrderType;
}
