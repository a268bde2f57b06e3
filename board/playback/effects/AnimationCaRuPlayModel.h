#pragma once

#include "playback/effects/AnimationWipePlayModel.h"

// Wipe in: the snapshot is revealed starting at the named side or corner.
class AnimationCaRuPlayModel : public AnimationWipePlayModel
{
public:
    AnimationCaRuPlayModel();

protected:
    double straightStartOffset() const override;
    void clipStraight(QPainter &painter) override;
};
