#pragma once

#include "BaseRecord.h"

#include <QMutex>
#include <QObject>

struct SceneData;

// The process-wide undo manager of the nested board. It works on the undo and
// redo lists of the page it is bound to (the scene rebinds it at every page
// switch) and owns the records handed to it. It never applies a group itself.
class RecordManager : public QObject
{
    Q_OBJECT
public:
    static RecordManager *getInstance();

    // Binds the manager to a page and reports the page's counts; null unbinds
    // it and reports nothing.
    void setRecordData(SceneData *data);
    SceneData *recordData() const { return mSceneData; }

    // One group of one entry, or `group` as one group (an empty group is an
    // undo step that changes nothing); drops the redo groups. While unbound
    // the records are freed and nothing is kept.
    void AddRecord(qint64 id, BaseRecord *record);
    void AddMultiRecord(QList<ShapeRecord> const &group);

    // Hands out the newest undo (redo) group and moves it to the other list;
    // does nothing while unbound, with an empty list or a null `out`.
    void GetUndoOnceRecord(QList<ShapeRecord> *out);
    void GetRedoOnceRecord(QList<ShapeRecord> *out);

signals:
    void recordCountChanged(int undoCount, int redoCount);
    // The redo groups about to be dropped, before their records are freed.
    void deleteRedoShape(QList<ShapeOperRecord> redoList);

private:
    RecordManager() = default;

    void pushGroup(ShapeOperRecord const &group);
    void emitCounts();

    SceneData *mSceneData = nullptr;

    static RecordManager *pInstance;
    static QMutex mMutex;
};
