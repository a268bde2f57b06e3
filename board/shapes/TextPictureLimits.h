#pragma once

#include "canvas/PageLimits.h"

#include <QtGlobal>

// What the board makes of one rich text, whatever a lesson holds: the
// characters it lays out, the glyph pictures it makes (a pixmap item for
// each character, and shadow and reflection items where the format asks for
// them) and the work spent finding the pictures' boxes. Pictures are made in
// document order until one of the picture bounds is reached; the characters
// after that are drawn plainly by the item, in their fill colours, without
// outline, picture fill or effects. Characters past the shown bound are not
// laid out at all (the lesson keeps them; the board logs it). Real text
// boxes hold some tens to a few thousand characters: a page of 1920 x 1080
// holds some 1,600 characters at font size 20 and 33,000 at the smallest.
//
// Costs of one unit, measured on the plain build of a shared 8-core machine
// under load (text in WenQuanYi Micro Hei, 20 to 43 pixels):
//   laying out a character     0.44 to 0.52 us, some 90 bytes
//   searching a box            4 to 9 ns for each character of its line
//   a glyph picture            50 to 200 us drawn; 5 us shared with a picture
//                              of the same character, format and size
//   a picture's pixels         4 bytes; shadow and reflection pictures add at
//                              most 1.3 times their glyph's
//   an item                    some 0.5 KB with its effect
// A rich text is laid out twice when it is placed (without a width, then at
// its box's width) and makes its pictures in each of those two passes; the
// page on show and the thumbnail worker each make their own items, and take
// the plain glyph pictures (no picture fill) from one cache that both share
// (GlyphPictureCache.h). One rich text, one pass, costs at most
//   time     200,000 x 2 x 0.52 us (layouts)          = 0.21 s
//            + 20,000,000 x 9 ns (boxes)              = 0.18 s
//            + 10,000 x 200 us (pictures)             = 2.0 s, 0.8 s measured
//                                                       for 10,000 distinct
//                                                       characters
//   memory   200,000 x 90 B                            = 18 MB
//            + 4 pages x 1920 x 1080 x 4 B x 2.3       = 76 MB
//            + 10,000 x 0.5 KB                         = 5 MB      = 99 MB.
// Measured through the board (oskel-standalone under Xvfb, from its start to
// page 1, peak of the process; the blank board 0.65 s and 117 MB): one run of
// 1,000,000 characters 1.4 s and 165 MB, 10,000 distinct characters with
// shadow and reflection 4.4 s and 336 MB (from 1.9 s and 207 MB for an
// ordinary lesson in the same run).
//
// The reader bounds what this multiplies (CoursewareLimits.h): 50,000 items
// (a text box takes at least three: element, paragraph, run) and 32 MiB of
// slide documents a lesson, pieces of text of 4 MiB. One page, however many
// texts it holds, lays out and pictures no more than the page budget
// (canvas/PageBudget.h) on the board and again in the page renderer:
//   time     200,000 x 2 x 0.52 us (layouts)
//            + 2 x 15,000 x 50 to 200 us (pictures, both passes)
//                                                   = 1.7 to 6.2 s
//   memory   200,000 x 90 B + 15,000 x 0.5 KB      = 26 MB
//            + the pictures, 76 MB a text at most, 5 KB a glyph of 30 pixels
// The text boxes and the closed shapes with text themselves: a rich text is
// a text document with its text control, 0.1 to 0.5 ms and some 30 KB
// wherever it is built, so a page builds MaxPageRichTexts of them; the
// texts past them are shown as plain texts (PlainTextItem.h), one text
// layout a paragraph, drawing on the same page budget of characters and
// glyph items and showing the same glyph pictures, and a text past the
// page's characters shows nothing, as a rich text cut there would. Measured
// on the same machine, a box of 4 to 40 characters, built and placed:
//   rich text           125 to 220 us and 8 to 19 KB, painted in 12 to 15 us
//   plain text          27 to 33 us and 4 to 6 KB, painted first in 4 to 5
//                       us for 4 characters (its pictures placed), then in
//                       under 1 us
//   past the characters 11 to 14 us (the box and its log lines) and 0.8 KB
// The worst page (the reader's 50,000 items a lesson hold 16,000 text boxes
// of one run, 200,000 elements a slide 16,600), on the board and again in
// the page renderer:
//   time     1,000 x 0.5 ms (rich texts)               = 0.5 s
//            + 16,000 x 33 us (plain texts and boxes)  = 0.53 s
//            + the characters and pictures above, 1.7 to 6.2 s at most
//   memory   1,000 x 30 KB + 16,000 x 6 KB             = 126 MB
// Measured through the board: 16,000 text boxes of 1,800 characters each
// (30.7 MiB of slide document, within every reader limit) show their page
// after 2.4 s at 357 MB and have its thumbnail after 2.9 to 3.1 s, where
// every box building its rich text took 12.2 s and 938 MB (thumbnail after
// 27.6 s); 16,000 boxes of 4 characters 2.4 to 3.1 s at 456 MB (thumbnail
// after 4.9 to 5.4 s), from 11.7 s and 1.0 GB (thumbnail after 40 s);
// 14,000 rectangles with 4 characters each 4.8 s at 537 MB (thumbnail after
// 10.4 s; the rectangles themselves most of it), from 13.5 s and 1.04 GB
// (thumbnail after 35 s).
namespace TextPictureLimits {

// Characters of courseware text one rich text lays out (paragraph breaks
// count as characters).
constexpr int MaxShownCharacters = 200000;
// Items of one rich text's pictures, in document order: one for each
// character, one more for its shadow, one more for its reflection.
constexpr int MaxGlyphItems = 10000;
// Pixels of the glyph pictures of one rich text, in pages of the board.
constexpr int MaxGlyphPicturePages = 4;
// Layout work of finding the boxes of the pictured characters: each box
// costs the length of its line.
constexpr qint64 MaxBoxSearchSteps = 20000000;
// Glyph pictures kept for every rich text of the board (GlyphPictureCache.h),
// in KB: some 6,000 pictures of characters at font size 20 to 40 (2 to 6 KB
// each), more than the distinct characters and formats of a real lesson.
constexpr int GlyphPictureCacheKb = 32 * 1024;

} // namespace TextPictureLimits
