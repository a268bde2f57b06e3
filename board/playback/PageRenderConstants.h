#pragma once

#include <QString>

// The fixed numbers and texts of the off-screen page renderers (thumbnails,
// PNG and PDF export).
namespace PageRenderConstants {

// An audio element's icon rectangle in a thumbnail, in design pixels.
constexpr int AudioIconWidth = 130;
constexpr int AudioIconHeight = 68;

// Pictures read during one run, at their drawn sizes, kept for the pages
// that use them again: at most this many KB.
constexpr int PictureCacheKb = 64 * 1024;

// Thumbnails rendered and not yet taken by the GUI thread: the worker waits
// beyond these (each is 562 KB at 500 x 281), so a busy GUI thread does not pile them up.
constexpr int ThumbnailsOnTheirWay = 8;
// How often a waiting thumbnail worker looks whether it was stopped.
constexpr int StopCheckMs = 50;

// The PDF page is the render size at this many millimetres per pixel.
constexpr double PdfMillimetresPerPixel = 16.67 / 47.25;

inline QString pngName(int pageNumber)
{
    return QString::number(pageNumber) + QStringLiteral(".png");
}

} // namespace PageRenderConstants
