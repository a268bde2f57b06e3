#pragma once

#include "PPTData/PPTElement.h"
#include "canvas/GraphicsItemTypes.h"

#include <QString>

class BaseGraphicsItem;

// Makes the board items: for a shape the teacher is about to draw, for a
// courseware element, and as a copy of an existing item. Every result
// belongs to the caller and is in no scene yet; null where the kind, name or
// source has no item.
class GraphicsItemFactory
{
public:
    using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

    GraphicsItemFactory() = delete;

    // A drawn shape with a new default element, already applied.
    static BaseGraphicsItem *CreateGraphicsItem(GraphicsItemType type, QString const &name);
    // The item of a courseware element, attached but not applied, to be
    // placed at once (ElementPlacement::place): a text box lays its text out
    // once placed. With `icons` (page thumbnails) audio and video become
    // rectangles showing a fixed picture; they get their own copy of the
    // element for that, so the page's element is never written.
    static BaseGraphicsItem *CreateGraphicsItem(PPTElement const *element, bool icons);
    // A new item of the source's class with the source's state (not finished,
    // no element applied).
    static BaseGraphicsItem *CloneGraphics(BaseGraphicsItem *source);
};
