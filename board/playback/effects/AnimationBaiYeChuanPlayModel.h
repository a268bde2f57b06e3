#pragma once

#include "playback/BaseAnimationPlayModel.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

// Blinds: seven strips side by side open at once, each from its own edge.
class AnimationBaiYeChuanPlayModel : public BaseAnimationPlayModel
{
public:
    // One strip: the part shown so far, where its picture is drawn, how much
    // more shows per tick, and the picture of the whole strip.
    struct DrawRect
    {
        QRectF visible;
        QPointF position;
        double step;
        QPixmap pixmap;
    };

    AnimationBaiYeChuanPlayModel();

    void AfterInit() override;
    void Play() override;

    const QList<DrawRect> &strips() const { return m_strips; }

private:
    QPixmap m_frame;
    bool m_horizontal = false;
    QList<DrawRect> m_strips;
};
