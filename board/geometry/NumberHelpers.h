#pragma once

#include <QPointF>
#include <QVector>

namespace BoardGeometry {

// |a - b| < 1e-6.
bool IsEqual(double a, double b);
// Both coordinates differ by less than 0.01 (the coarse point equality).
bool IsEqual(const QPointF &a, const QPointF &b);

// Smallest and largest element; 0.0 for an empty vector.
double getMin(const QVector<double> &values);
double getMax(const QVector<double> &values);

} // namespace BoardGeometry
