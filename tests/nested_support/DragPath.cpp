/*
 * Cuts a straight line into equal parts: 100 pixels at step 30 give 3 points, near 33, 67 and 100.
 */
#include "DragPath.h"

#include <QLineF>

QList<QPoint> dragPath(QPoint const &from, QPoint const &to, int step)
{
    QLineF const line(from, to);
    int const steps = qMax(1, static_cast<int>(line.length() / step));
    QList<QPoint> points;
    for (int i = 1; i <= steps; ++i)
        points.append(line.pointAt(double(i) / steps).toPoint());
    return points;
}
