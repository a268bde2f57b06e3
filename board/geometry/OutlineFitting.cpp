/*
 * Computes each axis's stretch separately, so proportions may change: 50 by 20 onto 100 by 20
 * gives (2, 1).
 */
#include "geometry/OutlineFitting.h"

#include <QtGlobal>

namespace OutlineFitting {

namespace {

double factor(double from, double to)
{
    return qFuzzyIsNull(from) ? 1.0 : to / from;
}

} // namespace

QPointF scaleFactors(const QRectF &outlineBounds, const QSizeF &target)
{
    return QPointF(factor(outlineBounds.width(), target.width()), factor(outlineBounds.height(), target.height()));
}

} // namespace OutlineFitting
