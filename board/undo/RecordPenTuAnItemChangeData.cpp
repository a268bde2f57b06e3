/*
 * Sets the item category itself and takes the type code from the caller.
 */
#include "undo/RecordPenTuAnItemChangeData.h"

RecordPenTuAnItemChangeData::RecordPenTuAnItemChangeData(int type)
    : BaseRecord(RecordCategory::Item, type)
{
}
