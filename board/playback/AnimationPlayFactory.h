#pragma once

#include "pages/AnimationType.h"

#include <QString>

class BaseAnimationPlayModel;

// Picks the effect model for an animation's kind and effect name.
class AnimationPlayFactory
{
public:
    // A new model owned by the caller; null for an empty name or an unknown
    // kind. Names are compared case-sensitively; an unknown name gives the
    // kind's default effect.
    static BaseAnimationPlayModel *GetPlayModel(AnimationType type, const QString &name);
};
