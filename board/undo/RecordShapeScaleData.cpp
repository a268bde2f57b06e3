/*
 * Holds one scaling step for undo and redo: setData stores both factors and the centre together,
 * and getData hands the same three back.
 */
#include "undo/RecordShapeScaleData.h"

RecordShapeScaleData::RecordShapeScaleData()
    : BaseRecord(RecordCategory::Item, RecordType::ItemScaled)
{
}

void RecordShapeScaleData::setData(double sx, double sy, QPointF const &center)
{
    m_sx = sx;
    m_sy = sy;
    m_center = center;
}

void RecordShapeScaleData::getData(double *sx, double *sy, QPointF *center) const
{
    if (!sx || !sy || !center)
        return;
    *sx = m_sx;
    *sy = m_sy;
    *center = m_center;
}
