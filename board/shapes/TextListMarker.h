#pragma once

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextListFormat>

// The markers of list paragraphs, drawn before their first character, and
// the labels of numbered ones: paragraph p (from 0) of a list.
namespace TextListMarker {

struct Marker
{
    // Drawn with pen() at position, filled black when `filled`; empty for a
    // style without marker.
    QPainterPath path;
    QPointF position;
    bool filled = false;
};

// The marker of paragraph `paragraph` whose first character has the box
// `anchor`; `filledSquares` fills square markers ("Box" lists), and
// `pixelSize` is the size of a label's font.
Marker marker(QTextListFormat::Style style, bool filledSquares, int paragraph, const QRectF &anchor, int pixelSize);
// The pen markers are drawn with.
QPen pen();

// "1.", "a.", "A.", "i." ...; empty for styles drawn as shapes or not drawn.
QString label(QTextListFormat::Style style, int paragraph);
// n in lower-case Roman numerals, built greedily ("iv" for 4).
QString lowerRoman(int n);

} // namespace TextListMarker
