#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Zoom in: the snapshot grows out of a 4 x 4 square at its centre.
class AnimationZoomInPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationZoomInPlayModel();

    void AfterInit() override;
    void Play() override;
};
