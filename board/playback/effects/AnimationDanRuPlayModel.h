#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Fade in: the snapshot's opacity rises from 0 to 1.
class AnimationDanRuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationDanRuPlayModel();

    void AfterInit() override;
    void Play() override;
};
