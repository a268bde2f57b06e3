#pragma once

#include "playback/BaseAnimationPlayModel.h"

#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

// Wipe: a straight edge sweeps across the snapshot from one of eight
// directions, one twentieth of the way per tick; each tick paints the part
// of the snapshot on the visible side of the edge.
class AnimationWipePlayModel : public BaseAnimationPlayModel
{
public:
    void AfterInit() override;
    void Play() override;

protected:
    explicit AnimationWipePlayModel(AnimationType type);

    // The edge's position along its axis before the first tick, for the four
    // straight directions.
    virtual double straightStartOffset() const = 0;
    // Clips the painter for one of the four straight directions.
    virtual void clipStraight(QPainter &painter) = 0;

    bool isStraight() const;

    QRect m_clip;
    QPointF m_centre;
    QPixmap m_frame;
    double m_step = 0;
    double m_angle = 0;
    double m_offset = 0;
    bool m_active = true;
    QString m_direction;
    int m_width = 0; // whole units of the bounds
    int m_height = 0;

private:
    bool isDiagonal() const;
    void startDiagonal();
    void clipDiagonal(QPainter &painter);
};

// A rectangle of no size when the width or height is not positive.
QRect clampedRect(int x, int y, int width, int height);
