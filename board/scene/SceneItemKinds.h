#pragma once

#include "canvas/BaseGraphicsItem.h"

// The kinds of board item the scene treats apart.
namespace SceneItemKinds {

// A pen stroke: registered with its page, never in the graphics scene itself.
inline bool isStrokeGroup(BaseGraphicsItem const *item)
{
    return item->type() == BoardItemType::PenPathGroup || item->type() == BoardItemType::PenTuAnPathGroup;
}

// A piece of a tapering stroke or a stamp of a pattern stroke.
inline bool isPenPiece(BaseGraphicsItem const *item)
{
    return item->type() == BoardItemType::PenPath || item->type() == BoardItemType::PenTuAnPath;
}

} // namespace SceneItemKinds
