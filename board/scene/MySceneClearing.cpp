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
    QStringList uids;
    for (auto it = m_page->drawItems.cbegin(); it != m_page->drawItems.cend(); ++it) {
        if (SceneItemKinds::isPenPiece(it.value()))
            uids.append(it.key());
    }
    QList<BaseRecord *> group;
    for (QString const &uid : qAsConst(uids)) {
        BaseGraphicsItem *item = m_page->queryItem(uid);
        if (!item)
            continue;
        removeNewItem(uid, false);
        group.append(RecordToolkit::CreateRemoveRecord(m_page->id, uid, item));
    }
    RecordManager::GetInstance()->AddMultiRecord(group);
}
