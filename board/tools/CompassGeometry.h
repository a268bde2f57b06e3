#pragma once

#include <QColor>
#include <QPointF>

// The compass's design lengths and colours, and where its hinge lies for an
// opening. Lengths are design pixels, scaled where used.
namespace CompassGeometry {

constexpr int LegWidth = 25;
constexpr int LegLength = 400;
constexpr int PenLegWidth = 122;
constexpr int NeedleX = 36; // the needle point, the circle's centre
constexpr int NeedleY = 524;
constexpr int HingeBoxY = 84; // the head's body (0, 84, 72, 82)
constexpr int HingeBoxWidth = 72;
constexpr int HingeBoxHeight = 82;
constexpr int HeadHeight = 166;
constexpr int HandleRadius = 25; // the head's move and close circles
constexpr float InitialOpening = 30;
constexpr float LargestOpening = 170;
constexpr int TravelPerDegree = 4; // grip travel along the pen leg per degree

inline QColor bodyColor()
{
    return QColor(0xE5, 0xE7, 0xED);
}
inline QColor needleColor()
{
    return QColor(0xC6, 0xC7, 0xCA);
}
inline QColor headColor()
{
    return QColor(0x6D, 0x6F, 0x77);
}

// The needle point in compass coordinates.
QPointF needlePoint();
// The hinge point for an opening in degrees, in compass coordinates.
QPointF hingePoint(float opening);

} // namespace CompassGeometry
