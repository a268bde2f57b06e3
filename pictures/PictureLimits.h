#pragma once

#include <QtGlobal>

// How far the picture reader goes. Every decoder is given a picture only when
// what it will hold and the passes it will make, read from the picture's own
// structure beforehand, are within these bounds; a picture past them is
// decoded smaller where its decoder can scale while reading, else refused.
// A phone's photo of 12000 x 9000 (108 megapixels) decodes in the JPEG decoder
// at half size within the budget, at a page's size in a few tens of MB.
namespace PictureLimits {

// Pixels of one picture as it is handed back (256 MiB at 32 bits a pixel).
constexpr qint64 PixelBudget = qint64(8192) * 8192;

// Bytes a decoder holds for one picture at once: what it decodes into, the
// picture it hands back and its working memory (a progressive JPEG's
// coefficients, a copy for scaling or turning upright, a PNG's rewritten
// stream). A progressive 108-megapixel photo needs 309 MiB of coefficients
// and 103 MiB of pixels at half size.
constexpr qint64 DecodeBytes = qint64(448) << 20;

// What the picture decoder process (DecoderProcess.h) may hold for a JPEG
// past the budget above at every size, by what libjpeg keeps whatever the
// size: a progressive 200-megapixel photo needs 576 MiB of coefficients, and
// 195 MiB of pixels more at half its size. The process ends when it passes
// its address space, which holds this budget and what its libraries and
// allocator take beside it, or its processor time for one picture: a
// progressive 200-megapixel photo with a real photo's grain takes 6 s on a
// quiet machine of 2025, up to 11.4 s with every core busy; the limit lets a
// classroom machine three times slower with every core busy decode it too.
constexpr qint64 DecoderProcessBytes = qint64(1) << 30;
constexpr qint64 DecoderProcessAddressSpace = DecoderProcessBytes + (qint64(1) << 30);
constexpr int DecoderProcessCpuSeconds = 60;
// How long the program waits for the decoder process on the wall clock, a
// stop for a process that hangs or that a busy machine gives no time.
constexpr int DecoderProcessWaitMs = 3 * DecoderProcessCpuSeconds * 1000;
// Decoder processes at once, each one picture at a time: a page's pictures
// and its thumbnails decode side by side, and the memory they may take
// together stays within twice the address space above.
constexpr int DecoderProcesses = 2;
// A decoder process without a picture for this long ends.
constexpr int DecoderProcessIdleMs = 60000;

// The processor time of the decoder processes that a lesson's pictures share
// (DecodingTime.h), in pictures at the limit above (or at the lesson's
// setting, which may lower it): a page's pictures together may take what two
// pictures may, both decoder processes for one picture's time; a lesson's
// what twenty may. A picture counts the first time it is decoded within its
// time only, so that thumbnails, pages turned back to and pictures drawn
// larger spend nothing more of it. What real lessons take (each picture
// counted once; the 200-megapixel photo measured, the others about what
// their pixels cost at its rate):
//   30 slides of a progressive 200-megapixel photo with a real photo's grain
//                   30 x 6 s = 180 s on a quiet machine; 342 s with every
//                   core busy, 1,026 s on a machine three times slower
//                   with every core busy
//   200 pages of a phone photo of 12 megapixels   200 x 0.3 s = 60 s
//   100 pages of a scan of 35 megapixels          100 x 0.5 s = 50 s
//   a page of six photos of 48 megapixels          6 x 1.5 s = 9 s
// all within 1,200 s and 120 s, the page of six photos with every core busy
// on the slow machine too (54 s); a lesson of 30 pages of a 12-megapixel
// phone photo shows whole with the limit lowered to 3 s (its pages 6 s, the
// lesson 60 s). Pictures that each take the whole limit
// (crafted, a few hundred bytes each) hold the two processes for one
// picture's time a page, 60 s, and 10 minutes a lesson at most, where each
// picture took its whole limit for the page and again for its thumbnail
// before: five such pictures on a page 600 s of processor time, ten 1,200 s.
constexpr int PageDecodingPictures = 2;
constexpr int LessonDecodingPictures = 20;
// An animated picture's frames, each composited at its size, handed back
// together by the decoder process and held by the program while it plays:
// 24 Mi pixels, 96 MiB at 32 bits a pixel. A GIF of 480 x 360 plays 145
// frames at its own size, one of 800 x 600 52 frames, a screen recording of
// 1280 x 720 27 frames; past that its frames are smaller, down to half its
// sides (a quarter of the pixels: the recording's 109 frames), then only
// every second, third, ... frame is kept, each shown for the time of the
// frames it stands for, the first always.
constexpr qint64 AnimationPixels = qint64(24) << 20;
constexpr int AnimationLeastScalePercent = 50;
// Frames handed back at most (each frame's entry in the answer is a few
// bytes; a GIF of thousands of frames of one pixel keeps every n-th).
constexpr int AnimationFrames = 4096;
// Processor time the decoder process spends on one animation's frames
// after its first (a quarter of its limit for one picture, so that it
// answers with the frames decoded by then): a screen recording of 300 frames
// of 1280 x 720 takes 1 to 2 s with every core busy. The frames past it are
// left out, and the log says so.
constexpr int AnimationCpuSeconds = DecoderProcessCpuSeconds / 4;

// A picture handed on to another decoder (QML's, in the program) as a PNG
// the decoder process wrote: at most this many pixels a side, its sides in
// proportion (64 MiB decoded at most); a larger one is handed on smaller.
constexpr int HandedOnSide = 4096;

// Blocks of 8 x 8 samples a JPEG's decoder passes over, summed over its
// scans: its time. A baseline photo of 200 megapixels holds 4.7 million, a
// progressive one of 108 megapixels passes over some 14 million in the usual
// ten scans.
constexpr qint64 JpegBlockPasses = qint64(32) << 20;

// A PNG's colour profile, compressed and inflated (real profiles are a few
// KB, the largest printers' some hundreds).
constexpr qint64 PngProfileBytes = qint64(4) << 20;

// An SVG document, as read or as inflated from its compressed form (svgz):
// Qt's SVG reader holds all of it and its whole tree in memory.
constexpr qint64 SvgDocumentBytes = qint64(8) << 20;

// Elements an SVG draws, each <use> counting the elements it draws again.
constexpr qint64 SvgDrawnElements = 100000;

// Points of all paths, polylines and polygons of an SVG, each read into
// memory with the document.
constexpr qint64 SvgPathPoints = 200000;

// What rasterizing an SVG at the size it is drawn may take: rows crossed by
// the edges of each path, each weighed by how many edges of its path cross
// the same row (SvgDrawCost.h); about two seconds.
constexpr qint64 SvgRasterWork = qint64(40) * 1000 * 1000;

// Pixels of all raster pictures that an SVG holds (<image> with data), each
// decoded whole when the SVG is read.
constexpr qint64 SvgPicturePixels = qint64(4096) * 4096;

} // namespace PictureLimits
