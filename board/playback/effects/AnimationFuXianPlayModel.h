#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Float in: the snapshot rises 50 units into place while it fades in.
class AnimationFuXianPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationFuXianPlayModel();

    void AfterInit() override;
    void Play() override;
};
