#pragma once

#include <QtGlobal>

// The board scene's fixed values.
namespace SceneSettings {
// Every page hands out z values from here on.
constexpr qint64 FirstZValue = 10;
// Teaching tools lie this far above the z counter, over the page's items.
constexpr qint64 TeachingToolZOffset = 3000;
// A new picture takes this share of the full screen's width (wide pictures)
// or height (tall ones).
constexpr double PictureScreenShare = 0.5;
// Process-wide: the pixmap cache in KB, the server requests' thread pool.
constexpr int PixmapCacheLimitKb = 2048000;
constexpr int MaxPoolThreads = 10;
// Depth of the scene's item index: 2^10 cells over the page, about 60 x 34
// px on a 1920 x 1080 board.
constexpr int ItemIndexDepth = 10;
} // namespace SceneSettings
