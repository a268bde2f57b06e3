#pragma once

#include "PPTData/PPTText.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

// How the board shows a courseware text run: its font at the board's size
// (the authored size within the sizes shown, times the font factor) and the
// look of its glyphs, as properties of its character format
// (TextFormatProperty.h).
namespace CoursewareRunFormat {

using PPTTextStyle = Bralen::Kesh_Desktop::PPTData::PPTTextStyle;
using PPTBrush = Bralen::Kesh_Desktop::PPTData::PPTBrush;

QFont font(const PPTTextStyle &style, double factor);
// The font of a superscript or subscript run: drawn at twice the authored
// size, within the sizes shown.
QFont scriptFont(QFont font, const PPTTextStyle &style, double factor);
// The run's fill: a solid colour (the first stop of a gradient) or a picture
// of the courseware's media folder; none leaves the glyphs black.
void setFill(QTextCharFormat &fmt, const PPTBrush &fill);
// The run's outline colour, none when empty.
void setOutline(QTextCharFormat &fmt, const QString &outline);

} // namespace CoursewareRunFormat
