/*
 * Moves undo groups between the two lists of the bound page. A new group goes to the end of the
 * undo list and empties the redo list; undo and redo move the last group across and hand the
 * caller a copy to apply. Changes to the lists are followed by a report of both counts.
 */
#include "RecordManager.h"
#include "SceneData.h"

#include <QDebug>
#include <QMutexLocker>
#include <utility>

RecordManager *RecordManager::pInstance = nullptr;
QMutex RecordManager::mMutex;

RecordManager *RecordManager::getInstance()
{
    // The lock covers the creation of the instance, not the later work on the lists.
    QMutexLocker lock(&mMutex);
    if (!pInstance)
        pInstance = new RecordManager;
    return pInstance;
}

void RecordManager::setRecordData(SceneData *data)
{
    mSceneData = data;
    if (mSceneData)
        emitCounts();
}

void RecordManager::AddRecord(qint64 id, BaseRecord *record)
{
    if (!record)
        return;
    if (!mSceneData) {
        delete record;
        return;
    }
    qDebug() << "-----------------------------RecordManager::AddRecord-----------------";
    pushGroup({ShapeRecord{id, record->type, record}});
}

void RecordManager::AddMultiRecord(QList<ShapeRecord> const &group)
{
    if (!mSceneData) {
        deleteRecordsOf({group});
        return;
    }
    qDebug() << "-----------------------------RecordManager::AddMultiRecord-----------------";
    pushGroup(group);
}

// Callers have already checked that a page is bound.
void RecordManager::pushGroup(ShapeOperRecord const &group)
{
    mSceneData->mUndoList.append(group);
    if (!mSceneData->mRedoList.isEmpty()) {
        // The scene destroys the items whose addition the dropped groups
        // recorded; only then are the records freed.
        emit deleteRedoShape(mSceneData->mRedoList);
        // The list is emptied before the records are freed, so the page never holds freed ones.
        auto const dropped = std::exchange(mSceneData->mRedoList, {});
        deleteRecordsOf(dropped);
    }
    emitCounts();
}

void RecordManager::GetUndoOnceRecord(QList<ShapeRecord> *out)
{
    if (!out || !mSceneData || mSceneData->mUndoList.isEmpty())
        return;
    *out = mSceneData->mUndoList.takeLast();
    // The caller's copy shares its record pointers with this list and must not delete them.
    mSceneData->mRedoList.append(*out);
    emitCounts();
}

void RecordManager::GetRedoOnceRecord(QList<ShapeRecord> *out)
{
    if (!out || !mSceneData || mSceneData->mRedoList.isEmpty())
        return;
    *out = mSceneData->mRedoList.takeLast();
    mSceneData->mUndoList.append(*out);
    emitCounts();
}

void RecordManager::emitCounts()
{
    emit recordCountChanged(mSceneData->mUndoList.size(), mSceneData->mRedoList.size());
}
