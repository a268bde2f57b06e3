/*
 * Adds an item's move to the undo records as an offset, under the page current at the time of the
 * call. The item must not be null.
 */
#include "media/MediaDrag.h"

#include "canvas/BaseGraphicsItem.h"
#include "input/UIManager.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"

namespace MediaDrag {

void recordMove(BaseGraphicsItem *item, double dx, double dy)
{
    const QString pageId = UIManager::GetInstance()->currentPageId;
    RecordManager::GetInstance()->AddRecord(RecordToolkit::CreateMoveRecord(pageId, item->uid(), dx, dy));
}

} // namespace MediaDrag
