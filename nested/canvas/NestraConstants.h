#pragma once

#include <QColor>
#include <QSize>

// Fixed values of the nested board, in one place.
namespace Nestra {
// The plain page background, opaque.
inline const QColor PageBackground(41, 41, 48);
// A page's z counter and next shape id at creation.
constexpr int FirstZIndex = 100;
constexpr qint64 FirstShapeID = 100;
// Delay of the thumbnail refresh after a change of the page.
constexpr int SceneChangedDelayMs = 200;
// Process-wide tuning made by the scene.
constexpr int PixmapCacheLimitKB = 204800;
constexpr int GlobalPoolThreads = 10;
// A direct drag of an item moves it only past this distance (scene units).
constexpr double DragThreshold = 5.0;
// Touch moves shorter than this (whole pixels) add no pen point.
constexpr double TouchMoveThreshold = 2.0;
// Design size of the item hover cursor.
constexpr int HoverCursorSize = 24;
inline const char *const HoverCursorPicture = ":/Nestra/images/mouseCursor/guangbiao1@2x.png";
// The eraser picture: its design size is the rectangle that erases, drawn
// above the page's first items.
inline const char *const EraserPicture = ":/Nestra/images/eraserPanel/cachuzhuangtai@2x.png";
inline const QSize EraserPictureSize(202, 312);
constexpr double EraserPictureZ = 9000.0;
// The delete cross of the checked page thumbnail.
inline const char *const PageDeletePicture = ":/Nestra/images/pagebar/shanchu.png";
// Selection: the rubber band and the frame drawn above the page's items, the
// delays of the thumbnail refresh after a selection and a flip.
constexpr int SelectionZAbove = 10000;
constexpr int SelectionRefreshDelayMs = 100;
inline const QColor RubberBandColor(205, 138, 20);
inline const QColor FrameColor(255, 168, 0);
inline const QColor RotateHandleColor(0, 184, 169);
// Design lengths of the selection frame.
constexpr int FrameLineWidth = 2;
constexpr int FrameHandleReach = 10;
constexpr int FrameHandleRadius = 9;
constexpr int FrameHitRadius = 12;
constexpr int FrameRotateHandleRise = 30;
constexpr int FrameMinimumSide = 20;
constexpr int FrameCursorSize = 30;
constexpr int ToolBarGap = 20;
constexpr int PanelDrop = 92;
inline const char *const RotateCursorPicture = ":/Nestra/images/mouseCursor/guangbiao2@2x.png";
inline const char *const FallingDiagonalCursorPicture = ":/Nestra/images/mouseCursor/guangbiao3@2x.png";
inline const char *const RisingDiagonalCursorPicture = ":/Nestra/images/mouseCursor/guangbiao4@2x.png";
} // namespace Nestra
