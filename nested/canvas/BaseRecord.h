#pragma once

#include <QList>
#include <QObject>

// Type codes of the nested board's undo records.
enum ShapeOperRecordType {
    RecordShapeAdded = 1,
    RecordShapeMoved = 2,
    // Rotating and scaling are recorded as path changes, and the nested board
    // never changes a fill: no group holds 3, 4 or 7.
    RecordShapeRotated = 3,
    RecordShapeScaled = 4,
    RecordPathChanged = 5,
    RecordBorderChanged = 6,
    RecordFillChanged = 7,
    RecordZIndexChanged = 8,
    RecordShapeDeleted = 9,
    // Never made; the items ignore it like 1 and 9.
    RecordReserved = 10,
    RecordPenItemRemoved = 11,
    RecordPenItemInserted = 12,
};

// One change that can be taken back. Records are destroyed through the
// QObject destructor by the list that holds them.
class BaseRecord : public QObject
{
public:
    explicit BaseRecord(ShapeOperRecordType recordType)
        : type(recordType)
    {
    }

    ShapeOperRecordType type;
};

// One entry of an undo group: the item concerned, the record's type and the
// record, owned by the list that holds the entry.
struct ShapeRecord
{
    qint64 shapeID = 0;
    ShapeOperRecordType type = RecordShapeAdded;
    BaseRecord *record = nullptr;
};

// One undo group: the records of one user action, in the order made.
using ShapeOperRecord = QList<ShapeRecord>;

// Frees the records of the groups; the list itself is left to the caller.
void deleteRecordsOf(QList<ShapeOperRecord> const &groups);
