/*
 * Turns a direction word into a point: side words replace one coordinate of p and keep the other,
 * corner words replace both.
 */
#include "playback/effects/FlyDirection.h"

namespace {
// Right and bottom targets lie this far beyond the scene.
constexpr double kSceneMargin = 10;
} // namespace

QPointF flyOffPagePoint(const QString &direction, const QPointF &p, double w, const QSize &sceneSize)
{
    // For w 200 and a scene 1280 wide, left is -200, which puts the snapshot's right edge at x 0,
    // and right is 1290.
    const double left = -w;
    const double right = sceneSize.width() + kSceneMargin;
    const double top = 0;
    const double bottom = sceneSize.height() + kSceneMargin;

    if (direction.isEmpty() || direction == QLatin1String("left"))
        return QPointF(left, p.y());
    if (direction == QLatin1String("right"))
        return QPointF(right, p.y());
    if (direction == QLatin1String("top"))
        return QPointF(p.x(), top);
    if (direction == QLatin1String("bottom"))
        return QPointF(p.x(), bottom);
    if (direction == QLatin1String("lefttop"))
        return QPointF(left, top);
    if (direction == QLatin1String("righttop"))
        return QPointF(right, top);
    if (direction == QLatin1String("leftbottom"))
        return QPointF(left, bottom);
    if (direction == QLatin1String("rightbottom"))
        return QPointF(right, bottom);
    // Start and end of the flight then coincide, so the snapshot stays where it is.
    return p;
}
