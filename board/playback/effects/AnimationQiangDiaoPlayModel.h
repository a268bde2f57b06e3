#ifndef ANIMATIONQIANGDIAOPLAYMODEL_H
#define ANIMATIONQIANGDIAOPLAYMODEL_H

#include "BaseAnimationPlayModel.h"

// Stress: the snapshot grows out of its centre to 70 % of its size.
class AnimationQiangDiaoPlayModel : public BaseAnimationPlayModel
{
public:
    AnimationQiangDiaoPlayModel();

    void AfterInit() override;
    void Play() override;
};

#endif // ANIMATIONQIANGDIAOPLAYMODEL_H
