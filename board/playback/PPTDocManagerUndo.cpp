/*
 * Applies undo and redo groups to the document. The request first has the thumbnail of the page on
 * show refreshed, since the step may turn to another page, and then hands this object to the
 * record manager. Both directions meet in applyGroup, which handles page records here and passes
 * other groups to the scene.
 */
#include "playback/PPTDocManager.h"

#include "scene/MyScene.h"
#include "undo/BaseRecord.h"
#include "undo/RecordManager.h"
#include "undo/RecordSliderAddOrDeteleData.h"

#include <QDebug>

void PPTDocManager::undoRecord()
{
    refreshThumbnail();
    if (m_recordManager)
        m_recordManager->UndoOnceRecord(*this);
}

void PPTDocManager::redoRecord()
{
    refreshThumbnail();
    if (m_recordManager)
        m_recordManager->RedoOnceRecord(*this);
}

bool PPTDocManager::applyUndo(QList<BaseRecord *> const &group)
{
    return applyGroup(group, true);
}

bool PPTDocManager::applyRedo(QList<BaseRecord *> const &group)
{
    return applyGroup(group, false);
}

bool PPTDocManager::applyGroup(QList<BaseRecord *> const &group, bool undo)
{
    if (group.isEmpty() || !group.first())
        return true;
    if (!m_scene || m_curPageId.isEmpty())
        return false;
    m_scene->onSelectItemChanged({});
    BaseRecord const *first = group.first();

    if (first->category == RecordCategory::Page) {
        auto const *record = qobject_cast<RecordSliderAddOrDeteleData const *>(first);
        if (!record)
            return false;
        // Undoing an addition and redoing a removal take the page out.
        const bool takeOut = (record->type == RecordType::PageAdded) == undo;
        // Undoing a removal compares false with true, so takeOut is false and the recorded page
        // goes back in.
        if (!takeOut)
            return insertPage(record->getSliderData(), record->getIndex());
        // No new record is asked for, as an existing one is being applied.
        if (!removePage(record->getIndex(), record->getPreIndex(), false))
            return false;
        emit sigToggleRemove(record->getIndex(), record->getPreIndex());
        return true;
    }

    if (first->category == RecordCategory::Item) {
        if (isPagelessItemGroup(group))
            return true;
        if (first->pageId != m_curPageId)
            togglePPTSlider(first->pageId);
        // togglePPTSlider returns nothing and leaves m_curPageId alone when it fails, so the
        // second comparison is what detects that.
        if (first->pageId != m_curPageId) {
            qWarning() << "undo group of page" << first->pageId << "left alone: the page is not in the document";
            return false;
        }
    }
    if (undo)
        m_scene->undoRecord(group);
    else
        m_scene->redoRecord(group);
    return true;
}
