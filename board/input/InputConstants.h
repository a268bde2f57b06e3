#pragma once

#include <QColor>

// Figures of the board's input: the shape, pen and band operations and the
// board view's gesture rules. Lengths are scene or view pixels.
namespace InputConstants {

// Shape drawing.
constexpr int FinishDrawDelayMs = 30;     // finishDraw comes this long after the end
constexpr double TinyRectSide = 3.0;      // a dragged rectangle this small ...
constexpr double DefaultShapeSide = 100;  // ... becomes this big
constexpr int TinyLineSpan = 4;           // a line shorter than this in x and y ...
constexpr double DefaultLineLength = 100; // ... runs this far to the right
constexpr int MinPointListSpan = 6;       // a point list must span this in x or y

// Pen: a finger that moved less than this since its last point adds none.
constexpr double MinPenStep = 2.0;
// Pen positions go to their strokes at most once in this time, one frame of
// a 60 Hz screen; those that come in between wait for the frame's end.
constexpr qint64 PenFrameMs = 16;

// Rubber band.
constexpr double BandPenWidth = 2.0;
inline QColor bandColor()
{
    return QColor(66, 158, 215);
}

// Three-finger erase while the pen is current.
constexpr int ThreeFingerPoints = 3;
constexpr int ThreeFingerMaxSpread = 250; // along x and along y
constexpr int ThreeFingerMaxMs = 99;      // since the touch began

// Side of the square whose inscribed circle the view's hit tests look under.
constexpr double HitCircleSide = 2.0;

} // namespace InputConstants
