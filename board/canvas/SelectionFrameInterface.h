#pragma once

class QGraphicsSceneMouseEvent;

// What an item in clone mode needs of the selection frame: the item selects
// itself alone and then hands its press, moves and release to the frame,
// which drags copies of the selection instead of the item.
class SelectionFrameInterface
{
public:
    virtual ~SelectionFrameInterface() = default;

    // Starts moving the whole selection from this press.
    virtual void cloneDragPress(QGraphicsSceneMouseEvent *event) = 0;
    virtual void cloneDragMove(QGraphicsSceneMouseEvent *event) = 0;
    virtual void cloneDragRelease(QGraphicsSceneMouseEvent *event) = 0;
};
