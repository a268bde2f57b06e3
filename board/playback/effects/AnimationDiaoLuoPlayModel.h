#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Fall: the snapshot drops from half a scene above its place and bounces three times.
class AnimationDiaoLuoPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationDiaoLuoPlayModel();

    void AfterInit() override;
    void Play() override;
};
