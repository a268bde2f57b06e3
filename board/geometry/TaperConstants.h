#pragma once

// Numbers that shape a tapering pen stroke: how much of the line stays in the
// thinning tail, how long one full-width piece may grow, and how the tail
// narrows toward the tip. Every board that draws tapering strokes reads them
// from here.
namespace TaperConstants {

// Smoothed segments kept in the tail; older ones settle into full-width pieces.
constexpr int TailSegmentCount = 5;

// A full-width piece grows only while its path stays this long.
constexpr double PieceLengthLimit = 200.0;

// Each tail stretch is this much thinner than the one before it.
constexpr double WidthStep = 0.4;

// A young stroke (no full-width piece yet) starts its tail at
// segments x width / YoungStrokeDivisor.
constexpr double YoungStrokeDivisor = 5.0;

// Thinnest tail width: width x MinWidthFactor, raised to MinWidthSmall when it
// falls below MinWidthFloor, and dropped to MinWidthThin when the tail starts
// thinner than that.
constexpr double MinWidthFactor = 0.25;
constexpr double MinWidthFloor = 2.0;
constexpr double MinWidthSmall = 1.0;
constexpr double MinWidthThin = 0.1;

} // namespace TaperConstants
