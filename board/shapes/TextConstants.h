#pragma once

// Fixed numbers of the rich text, the text box and the poem card.
namespace TextConstants {

// Courseware font sizes and indents are in points of a 67-dpi-like design;
// the board shows them at 96/67 of their value.
constexpr double CoursewareFontFactor = 96.0 / 67.0;
// Courseware font sizes at or below this are shown at this size.
constexpr int SmallestCoursewareFontSize = 5;
// Courseware font sizes above this, or not a number, are shown at this size:
// its characters are as tall as the page (1080 design pixels), so a glyph
// picture stays within what the page can show.
constexpr int LargestCoursewareFontSize = 750;
// A paragraph's line height is a percentage of single spacing (100; 150
// adds half a line, 0 counts as single). Lessons written with factors (1.5)
// hold values above 0 and below this bound, which as percentages would pile
// every line on the one before: those are read as factors.
constexpr double LineHeightPercent = 100.0;
constexpr double LineHeightFactorBound = 10.0;
// The line heights a paragraph shows, as percentages: closer spacing would
// lay a paragraph over the one before, wider spacing than ten lines a line
// would push the next ones far off the page. A value outside these bounds,
// or not a number at all, counts as single spacing.
constexpr double SmallestLineHeightPercent = 50.0;
constexpr double LargestLineHeightPercent = 1000.0;
// The screen the board's design lengths are given for: a page's size.
constexpr int DesignScreenWidth = 1920;
constexpr int DesignScreenHeight = 1080;
// Point size of the default font of a new document and of a text box.
constexpr int DefaultPointSize = 30;

// Font of the inner text of closed shapes, braces and brackets.
constexpr const char *InnerTextFontFamily = "SimSun";
constexpr int InnerTextPointSize = 20;

// Distances of list markers before the text, in design pixels.
constexpr int ShapeMarkerDistance = 30;
constexpr int LabelMarkerDistance = 10;

// The step of the text-indent restyling, and the room it keeps to the right.
constexpr double IndentStep = 20.0;
constexpr double IndentRoom = 40.0;

// Picture of one glyph: italic outlines start this far left of the box.
constexpr double ItalicGlyphShift = -3.0;

// Blur of a text shadow, in design pixels: courseware values above this are
// blurred this much. A blur grows the picture an effect paints by twice its
// radius each way.
constexpr double LargestShadowBlur = 100.0;

// Height of a glyph's cast shadow as a fraction of the glyph picture's
// height: lying below the glyph, or standing behind it.
constexpr double LyingShadowHeight = 0.3;
constexpr double StandingShadowHeight = 0.2;

} // namespace TextConstants
