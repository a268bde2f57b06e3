/*
 * Takes the pen pieces of the page on show off the board and files their removals together as one
 * undo group.
 */
#include "scene/MyScene.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/PPTEditSliderData.h"
#include "scene/SceneItemKinds.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

void MyScene::clearPenDraw()
{
    if (!m_page)
        return;
    QList<BaseRecord *> group;
    for (BaseGraphicsItem *item : pageItemsBottomFirst()) {
        const QString uid = item->uid();
        if (!SceneItemKinds::isPenPiece(item) || m_page->queryItem(uid) != item)
            continue;
        // Called with false so that no single record is filed; the group is filed once, after the
        // loop.
        removeNewItem(item, false);
        group.append(RecordToolkit::CreateRemoveRecord(m_page->id, uid, item));
    }
    RecordManager::GetInstance()->AddMultiRecord(group);
}
