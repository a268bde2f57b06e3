/*
 * Builds the z-change record and stores the values from before and after.
 */
#include "undo/RecordShapeZIndexData.h"

RecordShapeZIndexData::RecordShapeZIndexData()
    : BaseRecord(RecordCategory::Item, RecordType::ItemZChanged)
{
}

void RecordShapeZIndexData::setZIndex(double oldZ, double newZ)
{
    m_oldZ = oldZ;
    m_newZ = newZ;
}
