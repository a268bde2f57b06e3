/*
 * Grows an outline's bounds by a pen's reach, counting thin pens as one pixel wide and Qt::NoPen
 * as zero.
 */
#include "geometry/PenBounds.h"

#include <QtGlobal>

namespace PenBounds {

QRectF around(const QRectF &outline, const QPen &pen)
{
    const double width = pen.style() == Qt::NoPen ? 0.0 : qMax(1.0, pen.widthF());
    const double reach = width * qMax(1.0, pen.miterLimit() / 2) + 1.0;
    return outline.adjusted(-reach, -reach, reach, reach);
}

} // namespace PenBounds
