#pragma once

// What the items of one page may spend together while the page is built
// (PageBudget.h), on the board and again in the page renderer, in every unit
// the board makes in proportion to what a lesson asks; beside them what one
// item may spend outside a page's building. The text units' figures stand
// beside the text constants (shapes/TextPictureLimits.h).
namespace PageLimits {

// The page the picture units are counted in: the board's design screen,
// scaled to the screen it is shown on.
constexpr int DesignScreenWidth = 1920;
constexpr int DesignScreenHeight = 1080;

// What the rich texts of one page lay out and picture together: some 40
// times the characters and three times the glyph items of a page densely
// filled with small text (5,000 characters).
constexpr int MaxPageCharacters = 200000;
constexpr int MaxPageGlyphItems = 15000;
// Texts (of text boxes and closed shapes) of one page that build their rich
// text while the page is built; the texts past them are shown plainly
// (shapes/PlainTextItem.h). The real lessons measured hold up to 40 text
// boxes a page; a table or a periodic table laid out in boxes (118 elements
// of three boxes each) some hundreds, all of which stay rich.
constexpr int MaxPageRichTexts = 1000;

// Pixels of the glyph pictures of a page's rich texts, in pages.
constexpr int MaxPageGlyphPicturePages = 8;
// Pixels of the shadow and reflection pictures of a page's items, in
// pages; and of one such picture of one item.
constexpr int MaxPageEffectPicturePages = 4;
constexpr int MaxItemEffectPicturePages = 4;

} // namespace PageLimits
