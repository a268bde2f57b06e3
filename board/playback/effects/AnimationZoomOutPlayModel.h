#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Zoom out: the snapshot shrinks to a 2 x 2 square at its centre.
class AnimationZoomOutPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationZoomOutPlayModel();

    void AfterInit() override;
    void Play() override;
};
