#pragma once

#include "undo/BaseRecord.h"

#include <QList>

// Applies undo groups handed out by the RecordManager: page records itself,
// item records through the board scene. Returns false when the group cannot
// be applied now (no page is current); the manager then leaves its stacks
// as they were. A group left unapplied on purpose (an empty group; the
// board's document also leaves item groups without a page id) changes
// nothing on the board but still counts as handled: return true, so the step
// moves between the stacks. Applying a group must not push records. Addition
// and removal records that are applied are told so (setUndone): that, not
// the stack a group lies on, tells the manager which items they hold.
class RecordGroupApplier
{
public:
    virtual ~RecordGroupApplier() = default;

    virtual bool applyUndo(QList<BaseRecord *> const &group) = 0;
    virtual bool applyRedo(QList<BaseRecord *> const &group) = 0;

    // Item records whose first record carries no page id: the board's
    // document handles them without applying them. Such a group only moves
    // between the stacks; the board stays as the records' action left it.
    static bool isPagelessItemGroup(QList<BaseRecord *> const &group)
    {
        BaseRecord const *first = group.isEmpty() ? nullptr : group.first();
        return first && first->category == RecordCategory::Item && first->pageId.isEmpty();
    }
};
