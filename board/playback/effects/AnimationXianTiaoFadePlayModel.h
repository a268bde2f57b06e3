#ifndef ANIMATIONXIANTIAOFADEPLAYMODEL_H
#define ANIMATIONXIANTIAOFADEPLAYMODEL_H

#include "AnimationRandomLinesPlayModel.h"

// Random lines out: each tick takes one more random line of every group away.
class AnimationXianTiaoFadePlayModel : public AnimationRandomLinesPlayModel
{
public:
    AnimationXianTiaoFadePlayModel();

    void Play() override;
    // Draws every line of the group but the one at index.
    void DrawOther(const QList<DrawData>& group, QPainter& painter, int index);

private:
    int m_tick = 0;
};

#endif // ANIMATIONXIANTIAOFADEPLAYMODEL_H
