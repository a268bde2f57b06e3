#pragma once

#include <QByteArray>
#include <QSize>
#include <QStringList>

namespace TestSupport {

// Pictures whose decoders spend far past what their headers declare, made
// at run time: what an attacker puts in a lesson, on a server or in an SVG.
namespace DecoderBombs {

// A GIF whose logical screen is `screen` around `frames` frames of `frame`
// pixels each.
QByteArray gifOnScreen(QSize screen, QSize frame, int frames = 1);
// A looping GIF of `frames` frames of `frame` pixels, each shown
// `delayCentiseconds`, whose LZW data builds the longest string the table
// holds (4,000 pixels) and then names it `repeats` times: a decoder spends
// 4,000 pixels of work on each code of 12 bits, all past the frame's end.
QByteArray gifRepeatingLongestCode(QSize frame, int frames, int repeats, int delayCentiseconds = 10);
// An icon whose one entry declares 256 x 256 and holds `png`.
QByteArray icoHolding(const QByteArray &png);
// An icon of `entries` PNG entries of 8192 x 8192, each its own header and
// a chunk reaching to one image data chunk they all share, which inflates to
// the rows of one of them.
QByteArray icoSharingImageData(int entries);
// `chunks` zTXt chunks, each inflating to just under libpng's limit of 8 MB.
QByteArray textChunks(int chunks);
// A PNG of one pixel whose header is followed by textChunks(chunks).
QByteArray pngWithTextChunks(int chunks);
// A PNG of one pixel whose header is followed by `profiles` colour profile
// chunks, each inflating to 4 MiB, the most a profile is let inflate to.
QByteArray pngWithProfiles(int profiles);
// A grey progressive JPEG of 512 x 512 coded arithmetically: a scan of the
// DC and one of the AC coefficients but their last bit, of a picture whose
// every block has its last coefficient set, then `refinements` scans
// refining that last bit which hold no data: libjpeg decodes a decision for
// every coefficient of every block in each.
QByteArray arithmeticRefinements(int refinements);
// An SVG of `size` holding one <image> for each of `references` (a data:
// address or a path), each drawn over the whole picture; a red square at
// its top left beneath them.
QByteArray svgWithPictures(QSize size, const QStringList &references);
// A data: address holding `bytes` as a picture of `mimeType`.
QString dataAddress(const QByteArray &bytes, const QByteArray &mimeType);
// An SVG of 1000 x 1000 whose one path holds about `bytes` of lines
// crossing all of it.
QByteArray svgOfPath(int bytes);
// An SVG of 1000 x 1000 drawing `count` small triangles over all of it, as
// a detailed drawing does.
QByteArray svgOfShapes(int count);
// An SVG of ten levels, each drawing the one below ten times through <use>.
QByteArray svgOfUses();

} // namespace DecoderBombs

} // namespace TestSupport
