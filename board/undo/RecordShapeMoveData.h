#pragma once

#include "undo/BaseRecord.h"

#include <QPointF>

// An item moved by an offset: undo moves it back by the negated offset.
class RecordShapeMoveData : public BaseRecord
{
    Q_OBJECT
public:
    RecordShapeMoveData();

    void setMovePos(QPointF const &offset) { m_offset = offset; }
    QPointF getMovePos() const { return m_offset; }

private:
    QPointF m_offset;
};
