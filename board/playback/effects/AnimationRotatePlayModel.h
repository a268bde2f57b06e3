#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Rotate: turns the snapshot through one full turn over the duration.
class AnimationRotatePlayModel : public BaseAnimationPlayModel
{
public:
    AnimationRotatePlayModel();

    void AfterInit() override;
    void Play() override;

private:
    int m_step = 5;
    int m_angle = 0;
};
