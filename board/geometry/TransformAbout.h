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

// Degrees by which a turn about centre carries from onto the direction of to;
// positive turns clockwise on screen. 0 when from and to are equal (within
// 1e-12) or the angle is undefined (a point on the centre).
double turnAngle(const QPointF &centre, const QPointF &from, const QPointF &to);

} // namespace BoardGeometry
