#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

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

// A video or an audio: a player on the board, an icon in a picture drawn
// off the GUI thread.
inline bool isPlayer(BaseGraphicsItem const *item)
{
    return item->type() == BoardItemType::Video || item->type() == BoardItemType::Audio;
}

// A page's items lowest z first, which is about the order they entered the
// graphics scene: the order in which the graphics scene takes them out
// fastest, as it meets them near the front of its lists.
inline QList<BaseGraphicsItem *> lowestFirst(QHash<QString, BaseGraphicsItem *> const &table)
{
    std::vector<std::pair<qreal, BaseGraphicsItem *>> byZ;
    byZ.reserve(size_t(table.size()));
    for (BaseGraphicsItem *item : table)
        byZ.emplace_back(item->zValue(), item);
    std::stable_sort(byZ.begin(), byZ.end(), [](auto const &a, auto const &b) { return a.first < b.first; });
    QList<BaseGraphicsItem *> items;
    items.reserve(table.size());
    for (auto const &entry : byZ)
        items.append(entry.second);
    return items;
}

} // namespace SceneItemKinds
