#pragma once

#include "playback/effects/AnimationWipePlayModel.h"

// Wipe out: the snapshot is hidden starting at the named side or corner.
class AnimationCaChuPlayModel : public AnimationWipePlayModel
{
public:
    AnimationCaChuPlayModel();

protected:
    double straightStartOffset() const override;
    void clipStraight(QPainter &painter) override;
};
