#pragma once

#include "undo/BaseRecord.h"

#include <QPointF>

// An item rotated by an angle (degrees) about a centre (scene coordinates).
class RecodeShapeRotateData : public BaseRecord
{
    Q_OBJECT
public:
    RecodeShapeRotateData();

    void setRotate(double angle, QPointF const &center);
    double getRotateAngle() const { return m_angle; }
    QPointF getCenterPos() const { return m_center; }

private:
    double m_angle = 0;
    QPointF m_center;
};
