/*
 * Works out how a glyph picture is slanted, mirrored or shifted into its shadow. isLying decides
 * the case for both the height and the transform, so the two agree.
 */
#include "shapes/TextShadowGeometry.h"

#include <QtMath>

namespace TextShadowGeometry {

namespace {
constexpr double LyingFraction = 0.3;
constexpr double UprightFraction = 0.2;

// Horizontal shear about the line y = sh.
QTransform shearAboutBottom(double factor, double sh)
{
    QTransform t;
    t.translate(0, sh);
    t.shear(factor, 0);
    t.translate(0, -sh);
    return t;
}
} // namespace

bool isLying(double skew)
{
    return skew >= 91 && skew <= 269;
}

double heightFraction(double skew)
{
    return isLying(skew) ? LyingFraction : UprightFraction;
}

QTransform castTransform(double skew, double sh)
{
    if (isLying(skew)) {
        // Upside down about the bottom edge, then slanted.
        const QTransform mirror(1, 0, 0, -1, 0, 2 * sh);
        // QTransform products apply the left factor first, so the picture is mirrored before it is
        // slanted.
        return mirror * shearAboutBottom(qTan(qDegreesToRadians(skew)), sh);
    }
    return shearAboutBottom(qTan(qDegreesToRadians(360 - skew)), sh);
}

QPointF dropOffset(double direction, double distance)
{
    // Direction 90 gives -270 degrees, sine 1 and cosine 0: an offset of (distance, 0), to the
    // right, as y grows downwards.
    const double a = qDegreesToRadians(-(direction + 180));
    return QPointF(distance * qSin(a), distance * qCos(a));
}

} // namespace TextShadowGeometry
