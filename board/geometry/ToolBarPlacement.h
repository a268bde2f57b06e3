#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Where the floating tool bar of a selection and the panels it opens go, so
// that they stay on the screen and clear of the board's own bars. `room` is
// the area they may take (the screen above the bottom bars); a null room
// leaves the first choice as it is.
namespace ToolBarPlacement {

// The handles the bar must keep clear of: the rectangle whose corners and
// edge centres carry the scale handles, and the rotate handle's square.
struct FrameHandles
{
    QRectF scale;
    QRectF rotate;
};

// Centred `gap` below the lowest handle when it fits in the room; otherwise
// `gap` above the highest; otherwise `gap` beside the handles, right or
// left; otherwise inside the scale handles' rectangle, `gap` in from its
// edge on the far side from the rotate handle. Then moved into the room.
QRectF barRect(const FrameHandles &handles, const QSizeF &bar, double gap, const QRectF &room);

// The same for a frame whose only handle above it reaches up to `top`.
QRectF barRect(const QRectF &frame, double top, const QSizeF &bar, double gap, const QRectF &room);

// `left` in from the bar's left edge, its top `drop` below the bar's top;
// when that leaves the room or covers one of the `keepClear` rectangles (the
// grips of the frame's handles), as far above: its bottom `drop` above the
// bar's bottom; then moved into the room. Where both cover a grip, the first
// of them moved sideways past the grips, right or left, that covers none.
// Where nothing fits, the side of the bar with more room.
QRectF panelRect(const QRectF &bar, double left, const QSizeF &panel, double drop, const QRectF &room,
                 const QList<QRectF> &keepClear = {});

// The grips of a frame's handles: a square of `reach` around each corner and
// edge centre of the scale handles' rectangle, and the rotate handle's square
// grown to `reach` around its centre.
QList<QRectF> handleGrips(const FrameHandles &handles, double reach);

} // namespace ToolBarPlacement
