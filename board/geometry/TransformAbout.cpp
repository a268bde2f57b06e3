/*
 * Builds rotations and scalings about a point by finding the shift that brings the point back to
 * where it was, and measures the signed angle between two directions seen from a centre.
 */
#include "geometry/TransformAbout.h"

#include <algorithm>
#include <cmath>

namespace {
// Equal within 1e-12, relative to the larger value unless one of them is 0.
bool nearlyEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}
} // namespace

namespace BoardGeometry {

QTransform keepingPointFixed(const QTransform &linear, const QPointF &point)
{
    const QTransform withoutShift(linear.m11(), linear.m12(), linear.m13(), linear.m21(), linear.m22(), linear.m23(), 0,
                                  0, linear.m33());
    // Scaling by 2 about (10, 0) sends the point to (20, 0), so the shift is -10 and the point
    // lands on 10 again.
    const QPointF shift = point - withoutShift.map(point);
    return QTransform(linear.m11(), linear.m12(), linear.m13(), linear.m21(), linear.m22(), linear.m23(), shift.x(),
                      shift.y(), linear.m33());
}

QTransform rotationAbout(double angle, const QPointF &centre)
{
    QTransform rotation;
    rotation.rotate(angle);
    return keepingPointFixed(rotation, centre);
}

QTransform scalingAbout(double sx, double sy, const QPointF &centre)
{
    return keepingPointFixed(QTransform::fromScale(sx, sy), centre);
}

double turnAngle(const QPointF &centre, const QPointF &from, const QPointF &to)
{
    if (nearlyEqual(to.x(), from.x()) && nearlyEqual(to.y(), from.y()))
        return 0;
    const QPointF a = from - centre;
    const QPointF b = to - centre;
    // With a point on the centre this is 0/0; the NaN passes through clamp and acos and becomes 0
    // in the return.
    const double cosine = (a.x() * b.x() + a.y() * b.y()) / (std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y()));
    // Rounding can carry a half turn just past -1; a point on the centre gives no number.
    double theta = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / M_PI;
    // acos gives only 0 to 180, so the cross product supplies the direction: from (1, 0) to (0, 1)
    // about the origin it is 1, hence +90.
    const double side = (centre.y() - from.y()) * (to.x() - from.x()) - (to.y() - from.y()) * (centre.x() - from.x());
    if (side < 0)
        theta = -theta;
    return std::isnan(theta) ? 0 : theta;
}

} // namespace BoardGeometry
