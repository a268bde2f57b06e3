#include "media/MediaDrag.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

namespace MediaDrag {

void recordMove(BaseGraphicsItem *item, double dx, double dy)
{
    auto *scene = qobject_cast<BoardSceneInterface *>(item->scene());
    const QString pageId = scene ? scene->currentPageId() : QString();
    RecordManager::GetInstance()->AddRecord(RecordToolkit::CreateMoveRecord(pageId, item->uid(), dx, dy));
}

} // namespace MediaDrag
