#pragma once

#include <QtGlobal>

// What the board makes of one rich text, whatever a lesson holds: the
// characters it lays out, the characters it turns into pictures (each with
// a pixmap item, and shadow and reflection items where the format asks for
// them) and the work spent finding their boxes. Characters past the picture
// bounds are drawn plainly by the layout, in their fill colour, without
// effects; characters past the shown bound are left out of the board's text
// (the lesson keeps them). Real text boxes hold some tens to a few thousand
// characters and never come near these.
//
// Costs of one unit, measured on the plain build of a shared 8-core machine
// (text in WenQuanYi Micro Hei, 20 to 43 pixels):
//   laying out a character     0.4 to 0.6 us and some 90 bytes of layout
//   one box searched           2 ns a character of its line
//   one picture                15 to 40 us, its pixels x 4 bytes and some
//                              0.5 KB of item; with shadow and reflection
//                              three items and up to 2.3 x the pixels
// so one text costs at most
//   time     1,000,000 x 0.6 us                    = 0.6 s    layout
//            + 100,000,000 x 2 ns                  = 0.2 s    boxes
//            + 10,000 x 40 us                      = 0.4 s    pictures
//   memory   1,000,000 x 90 B                      = 90 MB
//            + 4 pages of 1920 x 1080 x 4 B x 2.3  = 76 MB
//            + 10,000 x 3 x 0.5 KB                 = 15 MB
// for each pass, which the page on show and the thumbnail worker each make.
// Text in a lesson is further bounded by the reader (CoursewareLimits.h):
// 50,000 items, 32 MiB of slide documents, pieces of text of 4 MiB.
namespace TextPictureLimits {

// Characters of courseware text one rich text lays out.
constexpr int MaxShownCharacters = 200000;
// Items of one rich text's pictures, in document order: one for each
// character, one more for its shadow, one more for its reflection.
constexpr int MaxGlyphItems = 10000;
// Pixels of the glyph pictures of one rich text, in pages of the board.
constexpr int MaxGlyphPicturePages = 4;
// Layout work of finding the boxes of the pictured characters: each box
// costs the length of its line.
constexpr qint64 MaxBoxSearchSteps = 20000000;

} // namespace TextPictureLimits
