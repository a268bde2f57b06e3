#pragma once

// Fixed lengths and names of the board's shapes, in one place.
namespace ShapeConstants {

// Corner radius of "roundCornerRectangle", in pixels of the item's own
// coordinates (never scaled by the screen ratio or the rectangle).
constexpr double RoundCornerRadius = 10.0;

// Head lengths of lines in design pixels, before the screen ratio; the line
// item multiplies them by its head factor.
constexpr int ArrowHeadDesignLength = 8;
constexpr int DoubleArrowHeadDesignLength = 5;
constexpr int ArrowHeadFactor = 2;

// Narrowest band, in pixels, in which a click hits a line.
constexpr double MinimumLineHitWidth = 10.0;

// Half the side of a control-point handle.
constexpr double HandleHalfSize = 4.0;

} // namespace ShapeConstants
