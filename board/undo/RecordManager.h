#pragma once

#include "canvas/ItemMoveRecorder.h"

#include <QList>
#include <QObject>
#include <QString>

class BaseRecord;
class BoardSceneInterface;
class RecordGroupApplier;

// The undo history of one board window: a stack of undo groups and a stack
// of redo groups, each group the records of one user action. The manager
// owns every record pushed to it, and frees the items and pages that only
// its records still hold. It never applies a group itself.
class RecordManager : public QObject, public ItemMoveRecorder
{
    Q_OBJECT
public:
    using RecordGroup = QList<BaseRecord *>;

    static RecordManager *GetInstance();
    // Deletes the manager; the next GetInstance makes a new, empty one.
    static void ReleaseInstance();

    // A group of one record, or a list as one group (an empty list is an
    // undo step that changes nothing). Empties the redo stack. While no scene
    // is bound the records are freed and nothing is stored.
    void AddRecord(BaseRecord *record);
    void AddMultiRecord(QList<BaseRecord *> const &records);
    // A drag as one group of move records, one per item in order.
    void recordMove(QString const &pageId, QList<BaseGraphicsItem *> const &items, QPointF const &offset) override;

    // Hands the newest undo (redo) group to the applier; only when it was
    // applied does the group move to the other stack. False when nothing was
    // applied: unbound, empty stack or refused by the applier.
    bool UndoOnceRecord(RecordGroupApplier &applier);
    bool RedoOnceRecord(RecordGroupApplier &applier);

    // Empties both stacks; with deleteRecords the records are deleted, with
    // the items and pages that only they hold.
    void RemoveAllRecord(bool deleteRecords);

    int undoCount() const { return m_undoStack.size(); }
    int redoCount() const { return m_redoStack.size(); }

    // The board window binds the manager to its scene; unbound, the manager
    // stores nothing.
    BoardSceneInterface *scene = nullptr;

signals:
    // After every change of the stacks, with their new sizes.
    void recordCountChanged(int undoCount, int redoCount);

private:
    RecordManager() = default;
    ~RecordManager() override;

    void pushGroup(RecordGroup const &group);
    void removeUndoList();
    void releaseStacks();
    void emitCounts();

    QList<RecordGroup> m_undoStack;
    QList<RecordGroup> m_redoStack;

    static RecordManager *pInstance;
};
