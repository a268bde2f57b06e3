#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "undo/RecordGroupApplier.h"

#include <QList>

class BaseRecord;

// A board scene for item tests: registers items the way the board does
// (identifier, z value, selectable, optionally into the graphics scene) and
// remembers the selection and what was added.
class TestBoardScene : public BoardSceneInterface
{
public:
    TestBoardScene();
    ~TestBoardScene() override;

    void addNewItem(BaseGraphicsItem *item, bool record, bool toScene) override;
    void removeNewItem(BaseGraphicsItem *item, bool record) override;
    void addPenPathItems(QList<BaseGraphicsItem *> items, bool record, bool toScene) override;
    qint64 getNewZValue() override;
    void onSelectItemChanged(QList<BaseGraphicsItem *> items) override;
    SelectionFrameInterface *selectionFrame() const override { return frame; }
    // Operation and page come from the tool state, drags go to the record manager.
    bool isSelectMode() const override;
    QString currentPageId() const override;
    ItemMoveRecorder *moveRecorder() override;

    QList<BaseGraphicsItem *> selection;
    QList<BaseGraphicsItem *> registered;
    int selectionChanges = 0;
    SelectionFrameInterface *frame = nullptr;

private:
    qint64 m_z = 10;
};

// Takes the newest undo group out of the record manager.
class GroupCapture : public RecordGroupApplier
{
public:
    bool applyUndo(QList<BaseRecord *> const &group) override;
    bool applyRedo(QList<BaseRecord *> const &group) override;

    // The newest undo group (moved to the redo stack), empty when none.
    static QList<BaseRecord *> newestGroup();

    QList<BaseRecord *> group;
};
