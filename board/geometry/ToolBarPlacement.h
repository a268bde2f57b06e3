#pragma once

#include <QRectF>
#include <QSizeF>

// Where the floating tool bar of a selection and the panels it opens go, so
// that they stay on the screen and clear of the board's own bars. `room` is
// the area they may take (the screen above the bottom bars); a null room
// leaves the first choice as it is.
namespace ToolBarPlacement {

// Centred `gap` below the frame when it fits in the room; otherwise `gap`
// above `top`, the frame's topmost handle; then moved into the room.
QRectF barRect(const QRectF &frame, double top, const QSizeF &bar, double gap, const QRectF &room);

// `left` in from the bar's left edge, its top `drop` below the bar's top;
// when that leaves the room, as far above: its bottom `drop` above the bar's
// bottom (the side of the bar with room); then moved into the room.
QRectF panelRect(const QRectF &bar, double left, const QSizeF &panel, double drop, const QRectF &room);

} // namespace ToolBarPlacement
