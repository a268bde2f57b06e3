#pragma once

#include <QPointF>
#include <QRectF>

// Where a selection frame's handles go so that the teacher can reach them:
// on the frame as a rule, and inside `screen` (shrunk by `inset`) where the
// frame reaches past it. A null screen leaves every handle on the frame.
namespace FrameHandlePlacement {

// The rectangle whose corners and edge centres carry the scale handles: the
// frame with each edge moved into the screen.
QRectF scaleHandles(const QRectF &frame, const QRectF &screen, double inset);

// The rotate handle's centre: `gap` above the handles' rectangle, or `gap`
// below it where there is no room above, or `gap` inside its top edge where
// there is room on neither side; always inside the shrunk screen.
QPointF rotateHandle(const QRectF &handles, double gap, const QRectF &screen, double inset);

} // namespace FrameHandlePlacement
