#pragma once

#include <QPen>
#include <QRectF>

namespace PenBounds {

// The area a pen paints when it strokes an outline with bounds `outline`:
// half the width on each side, up to a full width at mitred corners and
// square caps, and one pixel for antialiasing.
QRectF around(const QRectF &outline, const QPen &pen);

} // namespace PenBounds
