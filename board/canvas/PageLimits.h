#pragma once

#include <QtGlobal>

// What the items of one page may spend together while the page is built
// (PageBudget.h), on the board and again in the page renderer, in every unit
// the board makes in proportion to what a lesson asks; beside them what one
// item may spend outside a page's building. The text units' figures stand
// beside the text constants (shapes/TextPictureLimits.h). A page here is the
// board's screen, 1920 x 1080 = 2.07 million pixels.
//
// Shadow and reflection pictures (canvas/ItemShadowReflection.cpp), counted
// in the memory they take: the pixels of the pictures the children show (the
// item painted with a margin of its pen width and 5 or 6 pixels), 4 bytes
// each, and what the kept effects hold of them (KeptEffects.h): a drop shadow
// its blurred shadow and its source in view pixels (twice its picture), a
// reflection its masked copy (once), for the screen and the page panel's
// small picture; so at most 4 x 4 = 16 bytes a pixel of picture. Measured
// through the board (oskel-standalone under Xvfb, CPU time of all its
// threads until page 1, on a shared 8-core machine; the blank board 0.6 to
// 1.1 s and 125 MB), a page of effect pictures costs, on the board and in
// the thumbnail worker together:
//   the picture painted and scaled, the effect drawn once (the blur of a
//   drop shadow, the mask of a reflection) and kept
//                                              0.25 to 0.4 s, some 30 MB
//   every later paint                          a copy of the kept pictures
// A page's pictures may take 128 MiB, the page's share of the board's
// memory (BoardMemory below): 8.4 million pixels of pictures, 4 pages of
// the design screen. Real pages take far less: a full-page picture with a
// reflection 1.0 page (33 MB), 40 boxes of 340 x 90 with shadows 0.65 page
// (22 MB), a title's text shadow nothing here (its glyphs are glyph
// pictures); all three on one page 1.7 pages (55 MB), every effect kept; 110
// word cards of 150 x 80, each with a shadow and a reflection, 1.3 pages
// (45 MB), every effect kept.
// The worst page (any number of items, each asking for both effects):
//   memory   128 MiB on the board, the pictures again in the renderer while
//            it draws
//   time     4 pages x 0.4 s, and some 1 ms a picture however small, on the
//            board and in the worker together: the smallest pictures take
//            the most time for their memory. 5,000 rectangles of 60 x 40
//            with both effects keep them for their first 1,300 (2,600
//            pictures, 100 KB each) and show page 1 after 2.3 to 3.1 s of
//            CPU at 368 to 447 MB on a machine loaded 3 to 4 times over
//            (before any budget: 5.0 s, 1.23 GB).
// What the pages left keep of these pictures counts in the board's budget
// for them (BoardMemory.h).
// Measured: 100 full-page rectangles with shadow (blur 20) and reflection
// show page 1 after 1.2 to 2.2 s of CPU at 230 to 260 MB (before: no page 1
// after 58 s of CPU at 4.2 GB), the first item with its effects, the others
// plainly; a click on the board's menu there is answered after 20 to 80 ms
// of CPU (before: some 45 s, every paint blurring all 100 shadows).
//
// Glyph pictures (shapes/MyTextItemRendering.cpp), counted as the pixels of
// the characters' boxes; a glyph's shadow and reflection pictures add at
// most 1.3 times its own (TextPictureLimits.h). One text keeps its own 4
// pages; a page of them all 8:
//   time     8 pages of glyph pictures, drawn        some 0.15 s a page
//   memory   8 pages x 2.07 M x 4 B x 2.3             = 152 MB at most, on
//            the board and again in the renderer
// Real pages spend far less: a page densely filled with small text 1.3
// pages, a title of 10 characters at font size 72 0.07 page, 6 characters
// at font size 300 0.5 page. Measured: 50 text boxes of 6 distinct
// characters at the largest font size, a colour each, show page 1 after
// 1.4 to 2.3 s of CPU at 206 to 274 MB (before: 18.3 s at 3.3 GB), the
// first texts pictured, the rest drawn plainly.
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
// Memory of the shadow and reflection pictures of a page's items, and what
// a pixel of such a picture takes with what its effect keeps; and the
// pixels of one such picture of one item, in pages.
constexpr qint64 MaxPageEffectPictureBytes = qint64(128) << 20;
constexpr int EffectPictureBytesPerPixel = 16;
constexpr int MaxItemEffectPicturePages = 4;

} // namespace PageLimits
