#pragma once

#include <QPointF>
#include <QRectF>

// Where a selection frame's handles go so that the teacher can reach them:
// on the frame as a rule, and inside `room` (the screen above the board's
// bars, shrunk by `inset`) where the frame reaches past it. A null room
// leaves every handle on the frame.
namespace FrameHandlePlacement {

// The rectangle whose corners and edge centres carry the scale handles: the
// frame with each edge moved into the room.
QRectF scaleHandles(const QRectF &frame, const QRectF &room, double inset);

// The rotate handle's centre: `gap` above the handles' rectangle, or `gap`
// below it where there is no room above, or `gap` inside its top edge where
// there is room on neither side; always inside the shrunk room.
QPointF rotateHandle(const QRectF &handles, double gap, const QRectF &room, double inset);

} // namespace FrameHandlePlacement
