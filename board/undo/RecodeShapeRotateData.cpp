/*
 * Presets the rotation type; angle and centre stay zero until setRotate stores them together.
 */
#include "undo/RecodeShapeRotateData.h"

RecodeShapeRotateData::RecodeShapeRotateData()
    : BaseRecord(RecordCategory::Item, RecordType::ItemRotated)
{
}

void RecodeShapeRotateData::setRotate(double angle, QPointF const &center)
{
    m_angle = angle;
    m_center = center;
}
