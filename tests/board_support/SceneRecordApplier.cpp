/*
 * Replays a record group on the scene, with undo and redo sharing one path up to the last call. It
 * returns true even for groups it skips.
 */
#include "SceneRecordApplier.h"

#include "scene/MyScene.h"
#include "undo/BaseRecord.h"

SceneApplier::SceneApplier(MyScene &scene, std::vector<std::unique_ptr<PPTEditSliderData>> const &pages)
    : m_scene(scene)
    , m_pages(pages)
{
}

bool SceneApplier::applyUndo(QList<BaseRecord *> const &group)
{
    return apply(group, true);
}

bool SceneApplier::applyRedo(QList<BaseRecord *> const &group)
{
    return apply(group, false);
}

bool SceneApplier::apply(QList<BaseRecord *> const &group, bool undo)
{
    if (group.isEmpty() || !group.first())
        return true;
    // Comes before the category check, so a page record drops the selection too.
    m_scene.onSelectItemChanged({});
    BaseRecord const *first = group.first();
    if (first->category != RecordCategory::Item || first->pageId.isEmpty() || m_scene.currentPageId().isEmpty())
        return true;
    // The page is switched before the replay: a group from page "b" met while "a" shows toggles to
    // "b" first.
    if (first->pageId != m_scene.currentPageId()) {
        for (auto const &page : m_pages) {
            if (page->id == first->pageId)
                m_scene.toggleScene(page.get());
        }
    }
    if (undo)
        m_scene.undoRecord(group);
    else
        m_scene.redoRecord(group);
    return true;
}
