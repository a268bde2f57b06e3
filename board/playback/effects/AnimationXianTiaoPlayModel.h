#pragma once

#include "playback/effects/AnimationRandomLinesPlayModel.h"

// Random lines in: each tick draws one more random line of every group.
class AnimationXianTiaoPlayModel : public AnimationRandomLinesPlayModel
{
public:
    AnimationXianTiaoPlayModel();

    void Play() override;

private:
    int m_tick = 0;
};
