#pragma once

#include <QtGlobal>

// How far the picture reader goes. A teacher's photo of 8000 x 6000 (48
// megapixels, the largest phone cameras' own mode) and panoramas up to 16000 x
// 4000 decode whole; a picture past the budget costs its declared size in
// Qt's PNG and GIF decoders and in libjpeg's progressive mode whatever size it
// is asked for, so a raster picture past it is refused. Vector pictures (SVG)
// draw at any size and are drawn at the size they are shown instead.
namespace PictureLimits {

// Pixels decoded for one picture (256 MiB at 32 bits a pixel).
constexpr qint64 PixelBudget = qint64(8192) * 8192;

// An SVG document, as read or as inflated from its compressed form (svgz):
// Qt's SVG reader holds all of it and its whole tree in memory.
constexpr qint64 SvgDocumentBytes = qint64(8) << 20;

} // namespace PictureLimits
