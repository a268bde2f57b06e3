#pragma once

#include <QPointF>
#include <QTransform>

// A rotation by angle degrees that keeps centre in place.
inline QTransform rotationAbout(double angle, const QPointF &centre)
{
    QTransform rotation;
    rotation.rotate(angle);
    const QPointF shift = centre - rotation.map(centre);
    return QTransform(rotation.m11(), rotation.m12(), rotation.m21(), rotation.m22(), shift.x(), shift.y());
}
