#ifndef ANIMATIONFUCHUPLAYMODEL_H
#define ANIMATIONFUCHUPLAYMODEL_H

#include "BaseAnimationPlayModel.h"

// Float out: the snapshot rises 50 units while it fades out.
class AnimationFuChuPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationFuChuPlayModel();

    void AfterInit() override;
    void Play() override;
};

#endif // ANIMATIONFUCHUPLAYMODEL_H
