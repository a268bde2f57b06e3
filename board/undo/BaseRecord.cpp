/*
 * Stores the category and type code that a derived record passes in.
 */
#include "undo/BaseRecord.h"

BaseRecord::BaseRecord(int category, int type)
    : category(category)
    , type(type)
{
}

BaseRecord::~BaseRecord() = default;
