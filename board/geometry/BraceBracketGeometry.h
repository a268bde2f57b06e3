#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Outlines and control-point rules of the brace and the bracket, both opening
// to the right. The control point moves only vertically: a brace's between
// the top edge and the upper quarter line, a bracket's between the top edge
// and the centre line. Its relative height, the ratio, keeps the curvature
// when the shape is moved or resized.
namespace BraceGeometry {

// The curly brace with its tip on the rectangle's left edge.
QPainterPath outline(const QRectF &r, const QPointF &handle);
// Where the control point sits for a ratio (0 on the quarter line, 1 at the top).
QPointF handlePosition(const QRectF &r, double ratio);
double ratioOf(const QRectF &r, const QPointF &handle);
// The control point's height after dragging it to y.
double clampHandleY(const QRectF &r, double y);
// The control point can be dragged only while it sits on this vertical line.
double handleLineX(const QRectF &r);

} // namespace BraceGeometry

namespace BracketGeometry {

// The square bracket whose corners round off as the control point descends.
QPainterPath outline(const QRectF &r, const QPointF &handle);
// 0 on the centre line (a parenthesis), 1 at the top (square corners).
QPointF handlePosition(const QRectF &r, double ratio);
double ratioOf(const QRectF &r, const QPointF &handle);
double clampHandleY(const QRectF &r, double y);
double handleLineX(const QRectF &r);

} // namespace BracketGeometry
