/*
 * Places the hinge one scaled leg length from the fixed needle point, leaning right of straight up
 * by half the opening: 30 degrees gives a phi of -75.
 */
#include "tools/CompassGeometry.h"

#include "tools/TeachingToolRules.h"

#include <cmath>

namespace CompassGeometry {

using TeachingToolRules::adapt;

QPointF needlePoint()
{
    return QPointF(adapt(NeedleX), adapt(NeedleY));
}

QPointF hingePoint(float opening)
{
    const float phi = (opening * 0.5f - 90) * float(M_PI) / 180.0f;
    return QPointF(adapt(NeedleX) + adapt(LegLength) * std::cos(phi),
                   adapt(NeedleY) + adapt(LegLength) * std::sin(phi));
}

} // namespace CompassGeometry
