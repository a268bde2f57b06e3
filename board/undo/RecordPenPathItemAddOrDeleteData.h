#pragma once

#include "undo/BaseRecord.h"

// A piece of a tapering stroke taken out of (43) or put into (44) a stroke.
// The item id is the piece's; the stroke id names the stroke, the index is the
// piece's place in it (before removal for 43, after insertion for 44).
class RecordPenPathItemAddOrDeleteData : public BaseRecord
{
public:
    explicit RecordPenPathItemAddOrDeleteData(int type);

    QString oriGroupItemID() const { return m_strokeId; }
    void setOriGroupItemID(QString const &strokeId) { m_strokeId = strokeId; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

private:
    QString m_strokeId;
    int m_index = -1;
};
