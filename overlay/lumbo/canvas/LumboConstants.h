#pragma once

#include <QSize>
#include <QString>

// Fixed numbers of the overlay board.
namespace Lumbo {

// Screens at least this wide scale every design length by width / DesignWidth.
constexpr int DesignWidth = 1920;
constexpr int DefaultFontPixelSize = 14;
inline const QString DefaultFontFamily = QStringLiteral("Microsoft YaHei");

constexpr int DefaultPenWidth = 6;
inline const QString DefaultPenColor = QStringLiteral("#F73859");

// The mouse draws as this pointer; touch points use their own identifiers.
constexpr int MousePointerId = 101;
// Moves shorter than this (integer coordinates) are dropped.
constexpr double MinimumMove = 2.0;

// The eraser picture, in design lengths, and where it is stacked.
constexpr QSize EraserSize{100, 150};
constexpr double EraserPictureZ = 9000.0;
constexpr double EraserProbeWidth = 2.0;
inline const QString EraserPicture = QStringLiteral(":/images/minimize/cachuzhuangtai@2x.png");

} // namespace Lumbo
