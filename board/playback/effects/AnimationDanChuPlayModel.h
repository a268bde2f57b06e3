#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Fade out: the snapshot's opacity falls from 1 to 0.
class AnimationDanChuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationDanChuPlayModel();

    void AfterInit() override;
    void Play() override;
};
