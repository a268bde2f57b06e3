#pragma once

#include "undo/BaseRecord.h"

#include <QPointF>

// An item scaled by the factors of one step about a fixed point.
class RecordShapeScaleData : public BaseRecord
{
    Q_OBJECT
public:
    RecordShapeScaleData();

    void setData(double sx, double sy, QPointF const &center);
    // Writes the three values only when no pointer is null.
    void getData(double *sx, double *sy, QPointF *center) const;

private:
    double m_sx = 0;
    double m_sy = 0;
    QPointF m_center;
};
