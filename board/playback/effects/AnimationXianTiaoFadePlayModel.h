#pragma once

#include "playback/effects/AnimationRandomLinesPlayModel.h"

#include <QHash>

// Random lines out: each tick takes one more random line of every group away.
class AnimationXianTiaoFadePlayModel : public AnimationRandomLinesPlayModel
{
public:
    AnimationXianTiaoFadePlayModel();

    void AfterInit() override;
    void Play() override;
    // Draws every line of the group but the one at index.
    void DrawOther(const QList<DrawData> &group, QPainter &painter, int index);

private:
    // The frame keeps every line not yet taken away; a tick only clears the
    // places no remaining line covers any more. Lines of an earlier pass lie
    // where the new pass's lines lie, so places are counted.
    QHash<int, int> m_linesAt; // line start -> lines there not yet taken away
    int m_tick = 0;
};
