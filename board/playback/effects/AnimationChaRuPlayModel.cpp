/*
 * Entrance effect whose AfterInit and Play do nothing, leaving the snapshot untouched.
 */
#include "playback/effects/AnimationChaRuPlayModel.h"

AnimationChaRuPlayModel::AnimationChaRuPlayModel()
    : BaseAnimationPlayModel(QStringLiteral("charu"), AnimationEntrance)
{
}

void AnimationChaRuPlayModel::AfterInit()
{
}

void AnimationChaRuPlayModel::Play()
{
}
