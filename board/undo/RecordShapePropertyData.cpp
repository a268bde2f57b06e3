/*
 * Sets the item category and derives the changed property's name from the new values alone.
 */
#include "undo/RecordShapePropertyData.h"

RecordShapePropertyData::RecordShapePropertyData(int type)
    : BaseRecord(RecordCategory::Item, type)
{
}

QString RecordShapePropertyData::getProperName() const
{
    // QMap::firstKey needs a non-empty map, hence the check before it.
    return m_newValues.isEmpty() ? QString() : m_newValues.firstKey();
}
