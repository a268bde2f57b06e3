#pragma once

#include "undo/BaseRecord.h"

class BaseGraphicsItem;

// An item added to (20) or removed from (21) its page. The record points to
// the item but does not own it. It holds the item while the item is off the
// page because of it: a removal in effect or an addition undone. The record
// manager frees such an item when it drops the record, so whoever applies
// the record (the board scene) notes each undo and redo with setUndone.
class RecordShapeAddOrDelateData : public BaseRecord
{
    Q_OBJECT
public:
    explicit RecordShapeAddOrDelateData(int type);

    void setIem(BaseGraphicsItem *item) { this->item = item; }

    void setUndone(bool undone) { m_undone = undone; }
    bool holdsItem() const { return (type == RecordType::ItemRemoved) != m_undone; }

    BaseGraphicsItem *item = nullptr;

private:
    bool m_undone = false;
};
