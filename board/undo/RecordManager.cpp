#include "undo/RecordManager.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/PPTEditSliderData.h"
#include "undo/RecordGroupApplier.h"
#include "undo/RecordShapeAddOrDelateData.h"
#include "undo/RecordSliderAddOrDeteleData.h"
#include "undo/RecordToolkit.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

RecordManager *RecordManager::pInstance = nullptr;

namespace {
QMutex instanceMutex;

// What a record on a stack alone keeps alive: the item that an addition or
// removal record holds off its page, the page of an addition that was undone
// or of a removal that was not.
struct OwnedObjects
{
    QSet<BaseGraphicsItem *> items;
    QSet<PPTEditSliderData *> pages;
};

// Walks a stack from its newest group to its oldest, each group from its last
// record to its first, handing every record to `visit` and noting what the
// records alone keep alive. Item records say themselves whether they hold
// their item (the scene notes each one it applies), so a group that was
// handled without being applied keeps what its action left. Page groups are
// always applied: a page is held by the records of the stack it lies on.
template <typename Visit>
void walkStack(QList<QList<BaseRecord *>> const &stack, bool isRedoStack, OwnedObjects &owned, Visit visit)
{
    const int pageOwningType = isRedoStack ? RecordType::PageAdded : RecordType::PageRemoved;
    for (auto group = stack.crbegin(); group != stack.crend(); ++group) {
        for (auto it = group->crbegin(); it != group->crend(); ++it) {
            BaseRecord *record = *it;
            if (!record)
                continue;
            if (record->category == RecordCategory::Page && record->type == pageOwningType) {
                auto *pageRecord = qobject_cast<RecordSliderAddOrDeteleData *>(record);
                if (pageRecord && pageRecord->getSliderData())
                    owned.pages.insert(pageRecord->getSliderData());
            } else if (record->category == RecordCategory::Item &&
                       (record->type == RecordType::ItemAdded || record->type == RecordType::ItemRemoved) &&
                       !record->itemId.isEmpty()) {
                auto *itemRecord = qobject_cast<RecordShapeAddOrDelateData *>(record);
                if (!itemRecord)
                    qCritical() << "图形操作记录释放出错" << __FILE__ << __LINE__;
                else if (itemRecord->item && itemRecord->holdsItem())
                    owned.items.insert(itemRecord->item);
            }
            visit(record);
        }
    }
}

// Items go by deferred deletion: the action that discarded them may still be
// running. Pages are plain data and go at once, with the items they kept
// (no page is on show while a record holds it).
void releaseItemsAndPages(OwnedObjects const &owned)
{
    for (BaseGraphicsItem *item : owned.items)
        item->deleteLater();
    for (PPTEditSliderData *page : owned.pages)
        page->deleteDetachedItems();
    qDeleteAll(owned.pages);
}
} // namespace

RecordManager *RecordManager::GetInstance()
{
    QMutexLocker lock(&instanceMutex);
    if (!pInstance)
        pInstance = new RecordManager;
    return pInstance;
}

void RecordManager::ReleaseInstance()
{
    QMutexLocker lock(&instanceMutex);
    delete pInstance;
    pInstance = nullptr;
}

RecordManager::~RecordManager()
{
    releaseStacks();
}

void RecordManager::AddRecord(BaseRecord *record)
{
    if (!scene) {
        delete record;
        return;
    }
    qDebug() << "-----------------------------RecordManager::AddRecord-----------------";
    pushGroup(RecordGroup{record});
}

void RecordManager::AddMultiRecord(QList<BaseRecord *> const &records)
{
    if (!scene) {
        const QSet<BaseRecord *> unique(records.cbegin(), records.cend());
        qDeleteAll(unique);
        return;
    }
    qDebug() << "-----------------------------RecordManager::AddMultiRecord-----------------";
    pushGroup(records);
}

void RecordManager::recordMove(QString const &pageId, QList<BaseGraphicsItem *> const &items, QPointF const &offset)
{
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : items)
        records.append(RecordToolkit::CreateMoveRecord(pageId, item->uid(), offset.x(), offset.y()));
    AddMultiRecord(records);
}

void RecordManager::pushGroup(RecordGroup const &group)
{
    m_undoStack.append(group);
    if (!m_redoStack.isEmpty()) {
        removeUndoList();
        m_redoStack.clear();
    }
    emitCounts();
}

bool RecordManager::UndoOnceRecord(RecordGroupApplier &applier)
{
    if (!scene || m_undoStack.isEmpty())
        return false;
    const RecordGroup group = m_undoStack.constLast();
    if (!applier.applyUndo(group))
        return false;
    m_redoStack.append(m_undoStack.takeLast());
    emitCounts();
    return true;
}

bool RecordManager::RedoOnceRecord(RecordGroupApplier &applier)
{
    if (!scene || m_redoStack.isEmpty())
        return false;
    const RecordGroup group = m_redoStack.constLast();
    if (!applier.applyRedo(group))
        return false;
    m_undoStack.append(m_redoStack.takeLast());
    emitCounts();
    return true;
}

void RecordManager::removeUndoList()
{
    // A record listed twice is simply posted twice: Qt drops the second
    // deletion when the object goes.
    OwnedObjects owned;
    walkStack(m_redoStack, true, owned, [](BaseRecord *record) { record->deleteLater(); });
    releaseItemsAndPages(owned);
}

void RecordManager::RemoveAllRecord(bool deleteRecords)
{
    if (!scene)
        return;
    if (deleteRecords)
        releaseStacks();
    m_undoStack.clear();
    m_redoStack.clear();
    emitCounts();
}

void RecordManager::releaseStacks()
{
    OwnedObjects owned;
    QSet<BaseRecord *> records;
    const auto collect = [&records](BaseRecord *record) { records.insert(record); };
    walkStack(m_undoStack, false, owned, collect);
    walkStack(m_redoStack, true, owned, collect);
    releaseItemsAndPages(owned);
    qDeleteAll(records);
}

void RecordManager::emitCounts()
{
    emit recordCountChanged(m_undoStack.size(), m_redoStack.size());
}
