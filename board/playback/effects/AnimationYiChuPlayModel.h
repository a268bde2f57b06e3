#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Fly out: the snapshot flies off towards the side its direction names.
class AnimationYiChuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationYiChuPlayModel();

    void AfterInit() override;
    void Play() override;
};
