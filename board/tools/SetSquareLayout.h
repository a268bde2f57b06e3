#pragma once

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>
#include <QRect>

// Where everything of a set square lies for its bounding rectangle, in item
// coordinates: outline, triangles, edge bands, icons, scale origins and tick
// counts. Each kind of square fills it from its own numbers.
struct SetSquareLayout
{
    QPolygon outline;
    QPolygon body;  // the visible edges
    QPolygon inner; // the move area
    QRect verticalBand;
    QRect bottomBand;
    QPolygon hypotenuseBand;
    QPoint closeIcon; // top-left corners
    QPoint rotateIcon;
    QPoint hypotenuseTickOrigin;
    double hypotenuseTickAngle = 0; // clockwise on screen
    // Ticks run while i < limit / millimetre step.
    int verticalTickLimit = 0;
    int bottomTickLimit = 0;
    int hypotenuseTickLimit = 0;
    // The hypotenuse line, through these two points.
    QPointF hypotenuseA;
    QPointF hypotenuseB;
};
