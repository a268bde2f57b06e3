/*
 * Files the record under the page category with the caller's type.
 */
#include "undo/RecordSliderAddOrDeteleData.h"

RecordSliderAddOrDeteleData::RecordSliderAddOrDeteleData(int type)
    : BaseRecord(RecordCategory::Page, type)
{
}
