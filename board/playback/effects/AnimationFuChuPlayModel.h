#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Float out: the snapshot rises 50 units while it fades out.
class AnimationFuChuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationFuChuPlayModel();

    void AfterInit() override;
    void Play() override;
};
