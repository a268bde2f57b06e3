#pragma once

#include <QString>
#include <QTextListFormat>

// Labels of numbered list markers: paragraph p (from 0) of a list.
namespace TextListMarker {

// "1.", "a.", "A.", "i." ...; empty for styles drawn as shapes or not drawn.
QString label(QTextListFormat::Style style, int paragraph);
// n in lower-case Roman numerals, built greedily ("iv" for 4).
QString lowerRoman(int n);

} // namespace TextListMarker
