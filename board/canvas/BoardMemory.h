#pragma once

#include <QtGlobal>

// What the board keeps for the pages beyond the one shown, in one budget for
// the whole board beside each page's own (PageLimits.h: what the page shown
// may spend while it is built and shown). What the items of a page left drew
// for it is kept only within this budget, given back from the pages shown
// least recently, and made again, as the page's build made it, when the
// page is shown or exported again. A page left as its build made it gives
// its built items back likewise and is built again from the lesson when it
// is shown again, as on its first showing.
//
// The shares, each bounded where it is spent:
//   pictures of the items of pages left: shadow and
//   reflection pictures with what their effects keep,
//   glyph pictures of their texts with their shadows
//   and reflections, the pictures custom shapes are
//   painted from (KeptPagePictureBytes)                  96 MiB
//   built items of pages left, estimated from the
//   lesson at 4 KB an item, 150 bytes a character of
//   text and 16 a character of outline: a page of
//   1,000 boxes of 200 characters 34 MB, of 40 boxes
//   with text 0.2 to 0.5 MB (KeptPageItemBytes)          64 MiB
//   decoded pictures no item holds
//   (CachedPicture::KeptBytes)                          128 MiB
//   glyph pictures shared by every text
//   (TextPictureLimits::GlyphPictureCacheKb)             32 MiB
//   the page panel's decoded thumbnails
//   (PagePanelThumbnails::DecodedPictures, 48 x 670 KB)  32 MiB
//                                                        ------
//                                                       352 MiB
// A page the teacher changed keeps its built items past their share: an
// undo step made, undone or redone there or an animation step played (the
// items hold what the teacher did, and undo steps reach them by their ids),
// an item added without one (a teaching tool), or items with a state of
// their own (players, animated pictures, poem cards, strokes). Those count
// in the share first, the pages left as built get the rest, the most
// recently shown first; so a lesson changed on every page still grows by
// its pages' items (some 0.5 to 1 MB a page of 40 boxes with text, 30 MB a
// page of 1,000 texts), as does each page's compressed thumbnail (5 to 60
// KB; PagePanelThumbnails::KeptBytes). A page past a share on its own (the
// page's own budget is larger) gives it back as soon as another page is
// shown.
// Measured through the board (oskel-standalone under Xvfb, resident memory
// on page 1 and after every page shown once, on a machine loaded 3 to 4
// times over):
//   40 real pages (a full-page picture with a reflection, a shadowed title
//   of 72 points, 40 shadowed boxes)      277 -> 409 MB and 275 -> 343 MB
//                                          (before: 275 -> 1,640 MB, 35 MB
//                                          more a page)
//   40 pages at the page's effect budget  273 -> 349 MB and 240 -> 364 MB
//                                          (before: 274 -> 1,860 MB)
//   200 ordinary pages with shadows       186 -> 293 MB and 208 -> 345 MB,
//                                          level from page 30 on (before:
//                                          210 -> 1,565 MB)
//   4 pages at every budget of a page     peak 439 to 469 MB (before: 962
//                                          to 975 MB)
//   16 pages at the text bounds (1,000    287 -> 344 MB and 280 -> 327 MB,
//   boxes of 200 characters a page)        level from page 4 or 5 on
//                                          (before: 288 -> 754 MB, 31 MB
//                                          more a page)
// A page shown again makes its pictures again before it is painted: a real
// page made again and painted in 50 to 100 ms of CPU, a page at the effect
// budget in 80 to 160 ms; glyph pictures come mostly from the shared cache.
// A page given back is built again as on its first showing: page 1 of the
// text bounds in 0.44 to 0.54 s of the board's CPU from the click on its
// thumbnail (0.8 s before, when it was kept).
namespace BoardMemory {

constexpr qint64 KeptPagePictureBytes = qint64(96) << 20;

// The built items of pages left, as estimated from their lesson: per item,
// per character of its text, per character of its outline.
constexpr qint64 KeptPageItemBytes = qint64(64) << 20;
constexpr qint64 BuiltItemBytes = 4096;
constexpr qint64 BuiltTextCharacterBytes = 150;
constexpr qint64 BuiltOutlineCharacterBytes = 16;

} // namespace BoardMemory
