#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Stress: the snapshot grows out of its centre to 70 % of its size.
class AnimationQiangDiaoPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationQiangDiaoPlayModel();

    void AfterInit() override;
    void Play() override;
};
