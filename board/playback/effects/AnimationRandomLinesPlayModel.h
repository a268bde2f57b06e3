#pragma once

#include "playback/BaseAnimationPlayModel.h"

#include <QList>
#include <QPixmap>
#include <QRect>

class QPainter;

// Random lines: the snapshot is cut into thin lines, in a few groups; every
// tick one randomly chosen line of each group is drawn (entrance) or taken
// away (exit).
class AnimationRandomLinesPlayModel : public BaseAnimationPlayModel
{
public:
    // One line: its place in the element and its picture.
    struct DrawData
    {
        QRect rect;
        QPixmap pixmap;
    };

    void AfterInit() override;

    // Cuts the remainder into further groups of at most count lines from
    // start on; returns where the last line cut ends.
    int SpliteRest(int remainder, int count, int start);

    const QList<QList<DrawData>> &groups() const { return m_groups; }

protected:
    explicit AnimationRandomLinesPlayModel(AnimationType type);

    // The line of a group to draw or take away this tick.
    static int pickLine(const QList<DrawData> &group);

    QList<QList<DrawData>> m_groups;
    QPixmap m_frame;
    bool m_horizontal = true;

private:
    void cutGroup(int count, int thickness, int start);
};
