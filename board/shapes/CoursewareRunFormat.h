#pragma once

#include "PPTData/PPTText.h"

#include <QColor>
#include <QFont>

// How the board shows a courseware text run: its font at the board's size
// (the authored size within the sizes shown, times the font factor) and the
// colour its characters are drawn in when drawn plainly.
namespace CoursewareRunFormat {

using PPTTextStyle = Bralen::Kesh_Desktop::PPTData::PPTTextStyle;

QFont font(const PPTTextStyle &style, double factor);
// The font of a superscript or subscript run: drawn at twice the authored
// size, within the sizes shown.
QFont scriptFont(QFont font, const PPTTextStyle &style, double factor);
// The solid colour of the run's fill, the first stop of a gradient; black
// for a picture fill or none.
QColor plainColour(const PPTTextStyle &style);

} // namespace CoursewareRunFormat
