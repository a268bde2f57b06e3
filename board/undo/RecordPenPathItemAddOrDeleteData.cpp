/*
 * Files the record as an item change; the caller chooses the type.
 */
#include "undo/RecordPenPathItemAddOrDeleteData.h"

RecordPenPathItemAddOrDeleteData::RecordPenPathItemAddOrDeleteData(int type)
    : BaseRecord(RecordCategory::Item, type)
{
}
