#pragma once

#include <QPointF>
#include <QTransform>

// Transforms that keep one point in place.
namespace BoardGeometry {

// linear with its translation replaced so that point maps onto itself
// (linear's own translation is ignored).
QTransform keepingPointFixed(const QTransform &linear, const QPointF &point);

// A rotation by angle degrees about centre.
QTransform rotationAbout(double angle, const QPointF &centre);
// A scaling by sx, sy about centre.
QTransform scalingAbout(double sx, double sy, const QPointF &centre);

} // namespace BoardGeometry
