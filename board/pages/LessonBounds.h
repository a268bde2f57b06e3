#pragma once

// What the board builds from a lesson, bounded where it is spent, and the
// worst lesson within every limit of the reader (courseware/CoursewareLimits.h:
// 50,000 items a lesson, 200,000 elements and 256 levels a slide) through the
// board. What one unit costs, measured on the plain build of a shared 8-core
// machine under Xvfb (the dearest kind of each unit):
//
// Animations and groups (pages/PPTEditSliderData, playback/AnimationPlayer)
//   a courseware animation     one record at open, 1.2 us and 0.2 KB; the
//                              record of an animation on a group names the
//                              group's own member list, shared, and is played
//                              on each member when its step plays
//   a group member             one entry in the list of each group around it,
//                              0.1 us and 8 bytes at open; a slide nests at
//                              most 126 groups (two of its 256 levels each)
//   a play                     0.3 to 0.9 ms when its step plays (the item
//                              photographed, the picture written, the effect
//                              model); at most TargetsPlayedPerStep a step
//   a target past those        its end at once, 0.1 us for each group of the
//                              step it is a member of
// The worst lesson within every limit at once is then at most
//   open      50,000 records x 1.2 us + 126 x 50,000 entries x 0.1 us
//                                                    = 0.06 s + 0.63 s
//             50,000 x 0.2 KB + 6.3 million x 8 B    = 10 MB + 50 MB
//   a click   1,000 plays x 0.9 ms + 6.3 million entries x 0.1 us
//                                                    = 0.9 s + 0.63 s
// Measured through the board (page 1 from the program's start; the blank
// board itself takes 1.0 to 1.5 s and 117 MB): a group of 25,000 rectangles
// under 24,990 clicks 2.2 to 3.1 s and 229 MB, the rectangles' items most of
// it; groups nested 120 deep around 40,000 rectangles under 9,000 clicks 2.4
// to 4.3 s and 280 MB; a click there plays 1,000 members and ends the other
// 39,000 at once.
//
// Media (media/ProxyMediaItem, VideoItem, AudioItem)
//   a player                   90 to 300 ms, 15 MB and some hundreds of MB of
//                              address space (a QML engine and its drawing
//                              context); at most PlayersPerPage as a page is
//                              shown, one more for each stand-in pressed
//   a stand-in                 60 us and 4 KB: an empty proxy under its
//                              player's face at rest, drawn once per size
// The worst page, 24,990 videos (50,000 items with their audio entries):
//   4 players 0.75 s + 24,986 stand-ins x 60 us      = 2.3 s
//   4 x 15 MB + 24,986 x 4 KB                        = 160 MB
// measured: the page built and painted in 2.0 s with 109 MB more; 200 videos
// of one file show page 1 in 3.4 to 6.6 s at 240 MB (the thumbnail worker,
// which page 1 waits for, draws each as a picture), 200 audios in 1.2 to
// 2.4 s at 162 MB.
//
// Custom shapes (shapes/GeometryCustomItem, geometry/PptPathParser,
// geometry/OutlineSimplifier)
//   an outline segment         read in 0.8 us and 50 bytes (4 MiB of outline,
//                              534,000 segments: 0.42 s); thinned, past
//                              OutlineSegments, in 0.2 to 0.5 us a pass
//                              (the pass at OutlineTolerance, and one more
//                              for each fourfold tolerance past
//                              MaxOutlineSegments)
//   drawing an outline         border and fill, antialiased: some 1.3 us a
//                              pixel of its length as drawn (curves along
//                              the curve): a flower of 2,400 curves at 300
//                              pixels 6,000 pixels, a page of 600 characters
//                              converted to outlines (30,000 segments)
//                              260,000 pixels in 0.19 s, 12,000 dots 224,000
//                              pixels in 0.6 s; past SmoothOutlinePixels into
//                              a picture of less detail
// The board paints a custom shape once at the size and turn it is shown
// and keeps the picture (redrawn when it is resized, turned or restyled);
// the thumbnail and the export draw it once each. One outline at the
// reader's bound (4 MiB, a zigzag of rows denser than the pixels), on the
// board and again in the page renderer:
//   time     0.40 s (reading) + 0.2 to 0.3 s (thinning at 0.25 and 1
//            pixel, to 9,400 segments) + 0.05 s (drawing at 0.66 of its size)
//   memory   534,000 x 50 B = 27 MB while it is read, its flattened points
//            (16 B each) while it is thinned, 9,400 x 24 B kept
// Measured through the board: page 1 after 1.3 to 1.5 s of CPU at 194 MB,
// its thumbnail after 1.7 to 1.8 s (thinned by stride instead: 1.4 to 1.6 s
// and 1.9 s, drawn as shards; before any bound: 48 s and 546 MB). The
// lesson's 48 MiB of slide documents hold eleven such outlines, 7 s of
// reading and thinning on the board and as much in the thumbnail worker; a
// page reads PageOutlineCharacters of outline as written, two at the bound,
// 1.3 s, and one more past them at lower detail from 20,000 of its points
// in 0.05 s (the text passed over once, no number read between the points
// kept, 20,000 x 24 B kept).
//
// Poem cards (shapes/PoemWidget, PoemShownText): a card shows at most the
// characters of one text and draws them from the page's characters
// (canvas/PageBudget.h); it lays its lines out for the poem alone and again
// beside the translation, its texts each in one edit. A card at the
// reader's bound (4 MiB, 12,262 lines and their translation, 230,000
// characters) reads its JSON in 0.08 s and shows 200,000 of them: page 1
// after 1.7 to 1.8 s of CPU at 175 to 186 MB (before: 5.4 s and 210 MB;
// every line put into the laid-out editors one by one).
//
// Text: the figures of characters, glyph pictures and text documents stand
// beside the text constants (shapes/TextConstants.h).
namespace LessonBounds {

// Items one animation step plays on; the items past them take their end at
// once (a group of thousands of members, or thousands of animations of one
// step on a group). Real lessons animate a few dozen items a step.
constexpr int TargetsPlayedPerStep = 1000;

// Courseware video and audio players a page makes when it is shown, in paint
// order. Those past it stand as their players' faces at rest until
// clicked, and drag as players do.
constexpr int PlayersPerPage = 4;

// Segments of a custom shape's outline that the board draws as written.
// Real outlines (freeforms, maps, traced pictures) hold a few hundred to a
// few thousand, text converted to outlines some 50 a character; longer ones
// are thinned within OutlineTolerance of the outline as drawn, every
// sub-path kept.
constexpr int OutlineSegments = 20000;
// How far, in pixels as drawn, a thinned outline may stray from the
// written one: a painter's own flattening of curves strays as far.
constexpr double OutlineTolerance = 0.25;
// Segments a thinned outline may keep. Past them it is thinned again at
// four times the tolerance, up to MaxOutlineTolerance, and the log says it is
// drawn at lower detail: only outlines denser than the pixels they are
// drawn on come that far. A page of 600 characters converted to outlines
// takes some 30,000 segments and 0.2 s to draw, one of 2,400 small ones
// (3 MB of outline) 120,000 and 1 s; 240,000 segments of text take 2.4 s.
constexpr int MaxOutlineSegments = 200000;
constexpr double MaxOutlineTolerance = 16;
// Pixels a custom shape's outline may run as drawn (its curves measured
// along the curve) and still be drawn at full detail: an antialiased border
// and fill cost some 1.3 us a pixel, 0.8 s at this bound. Real outlines run
// far less (a page of 600 characters some 260,000). A longer one is drawn
// whole, antialiased, at the detail the bound allows, into a picture
// stretched over its place, and the log says so.
constexpr int SmoothOutlinePixels = 600000;
// Characters of outline that one page's custom shapes read as written while
// it is built, on the board and in the page renderer. A real outline of
// 3,000 segments takes some 50,000 characters. The shapes past them are
// drawn whole at lower detail, and the page's log names them: each reads
// every so many of its points, spread evenly along it (curves by their end
// points), at most SampledOutlinePoints, and together at most
// PageSampledOutlinePoints, but each at least MinSampledOutlinePoints; the
// numbers between are passed over, not read.
constexpr int PageOutlineCharacters = 8 * 1024 * 1024;
constexpr int SampledOutlinePoints = 20000;
constexpr int PageSampledOutlinePoints = 200000;
constexpr int MinSampledOutlinePoints = 64;

} // namespace LessonBounds
