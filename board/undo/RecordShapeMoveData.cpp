/*
 * Makes a record preset as an item move with zero offset.
 */
#include "undo/RecordShapeMoveData.h"

RecordShapeMoveData::RecordShapeMoveData()
    : BaseRecord(RecordCategory::Item, RecordType::ItemMoved)
{
}
