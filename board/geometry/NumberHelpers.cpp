/*
 * Tolerant comparisons and empty-safe extremes for the board's geometry.
 */
#include "geometry/NumberHelpers.h"

#include <algorithm>
#include <cmath>

namespace BoardGeometry {

bool IsEqual(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool IsEqual(const QPointF &a, const QPointF &b)
{
    // Tested per axis and not transitive: x values 0, 0.008 and 0.016 match their neighbours, but
    // the outer two differ.
    return std::fabs(a.x() - b.x()) < 0.01 && std::fabs(a.y() - b.y()) < 0.01;
}

double getMin(const QVector<double> &values)
{
    return values.isEmpty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double getMax(const QVector<double> &values)
{
    return values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

} // namespace BoardGeometry
