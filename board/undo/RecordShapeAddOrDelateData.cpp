/*
 * Passes the type on under the item category; holdsItem depends on it.
 */
#include "undo/RecordShapeAddOrDelateData.h"

RecordShapeAddOrDelateData::RecordShapeAddOrDelateData(int type)
    : BaseRecord(RecordCategory::Item, type)
{
}
