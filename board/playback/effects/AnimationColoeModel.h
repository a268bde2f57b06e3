#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Colour: tints the snapshot cyan while it waits. No effect name selects it.
class AnimationColoeModel : public BaseAnimationPlayModel
{
public:
    AnimationColoeModel();

    void AfterInit() override;
    void Play() override;
};
