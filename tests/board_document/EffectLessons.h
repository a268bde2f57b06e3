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
// The board's menu button (菜单), and a pixel of its menu (white).
const QPoint MenuButton(44, 1035);
const QPoint MenuMark(150, 740);

// 100 rectangles over the whole page, each with a drop shadow of blur 20
// and a reflection; a second page plain.
QString hundredShadowedRectangles(QString const &folder);
// 50 text boxes of 6 distinct characters at the largest font size, a
// colour each, over a page of the mark's colour.
QString fiftyTextBoxesAtSize750(QString const &folder);

// A page as teachers make them: a full-page picture with a reflection, a
// title at font size 72 with a text shadow, 40 boxes with shadows and a
// few words each.
QString realPageOfEffects(QString const &folder);

} // namespace EffectLessons
