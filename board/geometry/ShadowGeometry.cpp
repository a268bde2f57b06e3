#include "geometry/ShadowGeometry.h"

#include "geometry/TransformAbout.h"

#include <QtMath>

namespace BoardGeometry {

QPointF dropShadowOffset(double direction, double distance)
{
    const double angle = qDegreesToRadians(-(direction + 180));
    return QPointF(distance * std::sin(angle), distance * std::cos(angle));
}

bool castShadowLies(double skew)
{
    return skew > 90 && skew < 270;
}

QTransform castShadowTransform(double skew, double height)
{
    QTransform transform;
    double shear = std::tan(qDegreesToRadians(360 - skew));
    if (castShadowLies(skew)) {
        transform = keepingPointFixed(QTransform::fromScale(1, -1), QPointF(0, height));
        shear = std::tan(qDegreesToRadians(skew));
    }
    // Each step applies before the transform so far: the slant keeps the
    // bottom edge in place, and the mirror comes last.
    transform.translate(0, height);
    transform.shear(shear, 0);
    transform.translate(0, -height);
    return transform;
}

} // namespace BoardGeometry
