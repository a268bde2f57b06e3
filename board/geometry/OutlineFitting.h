#pragma once

#include <QPointF>
#include <QRectF>

namespace OutlineFitting {

// Horizontal and vertical factors that stretch an outline's bounds onto a
// target size. A side of the outline that has no extent (a straight line, a
// point) keeps factor 1 instead of dividing by zero.
QPointF scaleFactors(const QRectF &outlineBounds, const QSizeF &target);

} // namespace OutlineFitting
