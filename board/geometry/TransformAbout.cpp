#include "geometry/TransformAbout.h"

namespace BoardGeometry {

QTransform keepingPointFixed(const QTransform &linear, const QPointF &point)
{
    const QTransform withoutShift(linear.m11(), linear.m12(), linear.m13(), linear.m21(), linear.m22(), linear.m23(), 0,
                                  0, linear.m33());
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

} // namespace BoardGeometry
