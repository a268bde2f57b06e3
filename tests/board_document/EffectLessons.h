#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Lessons of the board's lesson table whose pages ask for many effect or
// glyph pictures in a few KB; each writes itself into the folder and returns
// its path (empty on failure). Page 1 shows `EffectLessons::MarkColour` at
// `Mark` (the rectangles) or `TextMark` (the paper around the text).
namespace EffectLessons {

const QPoint Mark(960, 540);
const QColor MarkColour(0x2a, 0x9d, 0x8f);
const QPoint TextMark(20, 20);
// A pixel of the board's menu, once the menu button (菜单) was clicked.
const QPoint MenuButton(44, 1035);

// 100 rectangles over the whole page, each with a drop shadow of blur 20
// and a reflection; a second page plain.
QString hundredShadowedRectangles(QString const &folder);
// 50 text boxes of 6 distinct characters at the largest font size, a
// colour each, over a page of the mark's colour.
QString fiftyTextBoxesAtSize750(QString const &folder);

} // namespace EffectLessons
