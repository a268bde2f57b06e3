#pragma once

#include "undo/BaseRecord.h"

class BaseGraphicsItem;

// An item added to (20) or removed from (21) its page. The record points to
// the item but does not own it; the record manager frees the item when it
// discards a record whose item is off the page.
class RecordShapeAddOrDelateData : public BaseRecord
{
    Q_OBJECT
public:
    explicit RecordShapeAddOrDelateData(int type);

    void setIem(BaseGraphicsItem *item) { this->item = item; }

    BaseGraphicsItem *item = nullptr;
};
