#pragma once

#include "BaseRecord.h"
#include "ShapeStyles.h"

#include <QPainterPath>
#include <QPointF>

// Item added to (1) or deleted from (9) a page. The id lives in the group
// entry; shapeID stays as its maker left it.
class AddOrDelateRecord : public BaseRecord
{
public:
    explicit AddOrDelateRecord(ShapeOperRecordType addedOrDeleted)
        : BaseRecord(addedOrDeleted)
    {
    }

    qint64 shapeID = 0;
};

// Item moved by a committed offset (2).
class PosChangedRecord : public BaseRecord
{
public:
    PosChangedRecord()
        : BaseRecord(RecordShapeMoved)
    {
    }

    void setMovePos(QPointF const &offset) { mMovePos = offset; }
    QPointF getMovePos() const { return mMovePos; }

private:
    QPointF mMovePos;
};

// Item path replaced (5): scaling, rotating, flipping and erasing.
class PathChangedRecord : public BaseRecord
{
public:
    PathChangedRecord()
        : BaseRecord(RecordPathChanged)
    {
    }

    void setPath(QPainterPath const &oldPath, QPainterPath const &newPath);
    QPainterPath const &getOldPath() const { return mOldPath; }
    QPainterPath const &getNewPath() const { return mNewPath; }

private:
    QPainterPath mNewPath;
    QPainterPath mOldPath;
};

// Border width, colour or line style changed (6).
class BorderChangedRecord : public BaseRecord
{
public:
    BorderChangedRecord()
        : BaseRecord(RecordBorderChanged)
    {
    }

    void setBorderData(BorderStyle const &newBorder, BorderStyle const &oldBorder);
    BorderStyle const &getNewBorder() const { return mNewBorder; }
    BorderStyle const &getOldBorder() const { return mOldBorder; }

private:
    BorderStyle mNewBorder;
    BorderStyle mOldBorder;
};

// Z value changed (8).
class ZIndexChanegedRecord : public BaseRecord
{
public:
    ZIndexChanegedRecord()
        : BaseRecord(RecordZIndexChanged)
    {
    }

    void setZIndex(double oldZ, double newZ);
    double getOldZIndex() const { return mOldZ; }
    double getNewZIndex() const { return mNewZ; }

private:
    double mOldZ = 0;
    double mNewZ = 0;
};

// Pen piece taken out of (11) or put into (12) its stroke at a position.
class PenItemAddOrDeleteData : public BaseRecord
{
public:
    explicit PenItemAddOrDeleteData(ShapeOperRecordType removedOrInserted)
        : BaseRecord(removedOrInserted)
    {
    }

    void setOriGroupItemID(qint64 const &groupID) { mOriGroupItemID = groupID; }
    qint64 oriGroupItemID() const { return mOriGroupItemID; }
    void setIndex(int index) { mIndex = index; }
    int index() const { return mIndex; }

private:
    qint64 mOriGroupItemID = 0;
    int mIndex = 0;
};
