#pragma once

#include "playback/BaseAnimationPlayModel.h"

// Twitch: rocks the snapshot to and fro between -12 and 12 degrees.
class AnimationDoudongPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationDoudongPlayModel();

    void AfterInit() override;
    void Play() override;

private:
    bool m_swingForward = false;
    int m_step = 3;
    int m_angle = 0;
};
