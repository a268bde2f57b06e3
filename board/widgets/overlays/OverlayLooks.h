#pragma once

#include <QColor>

// Design lengths (pixels on a 1920-pixel-wide screen, scaled through
// SizeControl::getNewSize unless marked otherwise) and colours of the
// spotlight and the curtain.
namespace OverlayLooks {

// The frame around the spotlight's hole and its handles.
const QColor FrameBlue(0x14, 0x86, 0xFA);

namespace Spotlight {
constexpr int HoleLeft = 725;
constexpr int HoleTop = 380;
constexpr int HoleWidth = 470;
constexpr int HoleHeight = 320;
constexpr int HandleReach = 8;             // a press this near a handle grabs it
constexpr int BottomHandleReachPixels = 8; // not scaled
constexpr int HandleRadius = 8;
constexpr int FramePen = 2;
constexpr int BarWidth = 350;
constexpr int BarHeight = 82;
constexpr int BarRadiusPixels = 12; // not scaled
constexpr int BarMargin = 6;
constexpr int BarGap = 20;        // between hole and tool bar
constexpr int BarAboveBand = 230; // a hole reaching this near the bottom gets its bar above
constexpr int PanelGap = 10;      // colour panel under the tool bar
} // namespace Spotlight

namespace Curtain {
constexpr int MinimumSide = 260;
constexpr int CornerSize = 24;
constexpr int CornerMargin = 6;
constexpr int BarWidth = 158;
constexpr int BarHeight = 54;
constexpr int BarRadius = 12;
constexpr int BarBottomGap = 12;
constexpr int BarSideMargin = 10;
constexpr int IconSide = 40;
constexpr int CardRadius = 8;
constexpr int PanelGap = 7; // colour panel above the fill button
const QColor StartColor(20, 134, 250);
const QColor HandleColor(9, 61, 115);
} // namespace Curtain

} // namespace OverlayLooks
