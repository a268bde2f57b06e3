#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Insert: no motion; the element appears when the effect ends. No effect name selects it.
class AnimationChaRuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationChaRuPlayModel();

    void AfterInit() override;
    void Play() override;
};
