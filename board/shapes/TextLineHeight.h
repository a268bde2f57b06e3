#pragma once

// Paragraph line heights as percentages of single spacing (150 adds half a
// line), bounded wherever one is kept or turned into a distance.
namespace TextLineHeight {

// Whether a paragraph shows this percentage as it stands: a finite number
// within the text constants' bounds. Anything else counts as single spacing.
bool isShown(double percent);

// The percentage a paragraph keeps of a lesson's line height: factors
// (above 0 and below 10) are read as factors, other values as percentages;
// 0, single spacing, where the result is not shown.
double fromCourseware(double authored);

} // namespace TextLineHeight
