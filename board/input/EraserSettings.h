#pragma once

#include <QSize>

// The eraser's fixed looks.
namespace EraserSettings {
// The picture: a grey rounded eraser, upright, 536 x 806 pixels.
inline const char *const PicturePath = ":/mainwindow/cachuzhuangtai@2x.png";
// Default size of the picture and of the erased rectangle, in design pixels.
constexpr QSize DesignSize(202, 312);
// The picture's stacking value; higher when board items stand higher.
constexpr double PictureZ = 9000;
// Pen of the swept-area item (its shape is the area grown by half of it).
constexpr double SweepPenWidth = 2.0;
} // namespace EraserSettings
