#pragma once

#include "canvas/SizeControl.h"

#include <QColor>

// Lengths of the selection frame in design pixels, and its colours.
namespace SelectionFrameSizes {
constexpr int FrameMargin = 10;     // frame outside the items' joint box
constexpr int RotateHandleGap = 22; // rotate handle above the frame
constexpr int ToolBarGap = 20;      // tool bar below the frame
constexpr int PanelOffset = 92;     // panels below the tool bar's top
constexpr int HandleReach = 10;     // how near a press must come to a handle
constexpr int ShapeCircle = 12;     // grip circles of the frame's shape
constexpr int BoundsMargin = 10;    // painted area outside frame and handles
constexpr int MinimumExtent = 20;   // a scaled side never gets shorter
constexpr int PenWidth = 2;
constexpr int HandleRadius = 4;
constexpr int RotateIcon = 16;   // side of the drawn rotate icon
constexpr int RotatePixmap = 20; // screen pixels the icon is loaded at

// Above every item, whatever the page's z counter has reached.
constexpr double FrameZValue = 1e12;

const QColor FrameColor(123, 187, 253);

inline int sized(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}
} // namespace SelectionFrameSizes
