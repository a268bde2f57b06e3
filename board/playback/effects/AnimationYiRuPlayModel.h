#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Fly in: the snapshot flies into place from the side its direction names.
class AnimationYiRuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationYiRuPlayModel();

    void AfterInit() override;
    void Play() override;
};
