#pragma once

#include <QColor>
#include <QList>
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

// The colour that marks page `page` (from 0) of the lessons of many pages
// below; the first is MarkColour.
QColor pageColour(int page);
QList<QColor> pageColours(int pages);

// 100 rectangles over the whole page, each with a drop shadow of blur 20
// and a reflection; a second page plain.
QString hundredShadowedRectangles(QString const &folder);
// 5,000 rectangles of 60 x 40 over the page, each with a drop shadow and a
// reflection.
QString fiveThousandSmallShadowedRectangles(QString const &folder);
// Pages of those rectangles, at the page's budget of effect pictures, the
// rectangles of each page in its colour (shown at Mark).
QString pagesOfHundredShadowedRectangles(QString const &folder, int pages);
// 50 text boxes of 6 distinct characters at the largest font size, a
// colour each, over a page of the mark's colour.
QString fiftyTextBoxesAtSize750(QString const &folder);

// A page as teachers make them: a full-page picture with a reflection, a
// title at font size 72 with a text shadow, 40 boxes with shadows and a
// few words each.
QString realPageOfEffects(QString const &folder);
// Pages of it, all with the same picture; the first box of each page in
// the page's colour (shown at RealMark).
QString realPagesOfEffects(QString const &folder, int pages);
const QPoint RealMark(100, 200);

// Pages each at every budget of a page at once: the 100 shadowed full-page
// rectangles in the page's colour (shown at EveryBudgetMark), 50 text boxes
// of 6 characters at the largest font size with a shadow and a reflection of
// their own, and 1,000 text boxes of 200 characters.
QString pagesAtEveryBudget(QString const &folder, int pages);
const QPoint EveryBudgetMark(1910, 20);

// An ordinary lesson with shadows: pages of a shadowed title, three boxes
// of text with shadows and a picture, each on the page's colour (shown at
// OrdinaryMark).
QString shadowedOrdinaryPages(QString const &folder, int pages);
const QPoint OrdinaryMark(960, 30);

// A page of 110 word cards of 150 x 80 (11 columns of 10), each with a
// drop shadow, a reflection and a word; a second page plain.
QString hundredTenWordCards(QString const &folder);

} // namespace EffectLessons
