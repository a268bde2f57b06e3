#pragma once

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
// page on show and the thumbnail worker each make their own. One rich text,
// one pass, costs at most
//   time     200,000 x 2 x 0.52 us (layouts)          = 0.21 s
//            + 20,000,000 x 9 ns (boxes)              = 0.18 s
//            + 10,000 x 200 us (pictures)             = 2.0 s, 0.8 s measured
//                                                       for 10,000 distinct
//                                                       characters
//   memory   200,000 x 90 B                            = 18 MB
//            + 4 pages x 1920 x 1080 x 4 B x 2.3       = 76 MB
//            + 10,000 x 0.5 KB                         = 5 MB      = 99 MB.
// Measured through the board (oskel-standalone, page 1 shown, peak of the
// process): 1,000,000 characters in one run 2.7 to 4.3 s and 227 MB, 10,000
// distinct characters with shadow and reflection 4.4 s and 336 MB, beside
// some 1.9 s and 207 MB for an ordinary lesson.
// The reader bounds what this multiplies (CoursewareLimits.h): 50,000 items
// and 32 MiB of slide documents a lesson, pieces of text of 4 MiB. The
// bounds here are for one rich text; a page of many large texts is bounded
// by the reader's budget only.
namespace TextPictureLimits {

// Characters of courseware text one rich text lays out (paragraph breaks
// count as characters).
constexpr int MaxShownCharacters = 200000;
// Items of one rich text's pictures, in document order: one for each
// character, one more for its shadow, one more for its reflection.
constexpr int MaxGlyphItems = 10000;
// Pixels of the glyph pictures of one rich text, in pages of the board.
constexpr int MaxGlyphPicturePages = 4;
// What the rich texts of one page lay out and picture together while the
// page is built (TextPageBudget.h): some 200 times the characters and six
// times the glyph items of a page densely filled with small text.
constexpr int MaxPageCharacters = 200000;
constexpr int MaxPageGlyphItems = 30000;
// Layout work of finding the boxes of the pictured characters: each box
// costs the length of its line.
constexpr qint64 MaxBoxSearchSteps = 20000000;

} // namespace TextPictureLimits
