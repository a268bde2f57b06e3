#pragma once

#include <QObject>
#include <QString>

// Record categories.
namespace RecordCategory {
enum : int {
    Item = 1, // a change of one board item
    Page = 2  // a courseware page added or removed
};
}

// Every record type code of the board.
namespace RecordType {
enum : int {
    ItemAdded = 20,
    ItemRemoved = 21,
    ItemMoved = 22,
    ItemRotated = 23,
    ItemScaled = 24,
    ItemZChanged = 25,
    ItemProperty = 26,
    ItemPathChanged = 27,
    PieceLeftStroke = 43,
    PieceEnteredStroke = 44,
    StampErased = 45,
    PageAdded = 100,
    PageRemoved = 101
};
}

// Base of every undo record: what kind of change (category and type code),
// on which item and on which page. Records are made by RecordToolkit and
// owned by the RecordManager once pushed.
class BaseRecord : public QObject
{
    Q_OBJECT
public:
    ~BaseRecord() override;

    int category = 0;
    int type = 0;
    QString itemId;
    QString pageId;

protected:
    BaseRecord(int category, int type);
};
