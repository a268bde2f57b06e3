#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class BaseGraphicsItem;

// Where a drag of board items becomes one undo step: one move record per
// item, by the offset, on the given page. The record manager implements it;
// the board scene hands it to the items.
class ItemMoveRecorder
{
public:
    virtual void recordMove(QString const &pageId, QList<BaseGraphicsItem *> const &items, QPointF const &offset) = 0;

protected:
    ~ItemMoveRecorder() = default;
};
