#pragma once

#include <QPainterPath>
#include <QRectF>

// Outlines of the fifteen closed shapes, computed from the item's rectangle.
// Each function builds a fresh path; nothing is kept between calls.
namespace ClosedShapeOutline {

QPainterPath rectangle(const QRectF &r);
QPainterPath roundCornerRectangle(const QRectF &r);
QPainterPath halfRoundRectangle(const QRectF &r);
QPainterPath ellipse(const QRectF &r);
QPainterPath pie(const QRectF &r);
QPainterPath triangle(const QRectF &r);
QPainterPath rightTriangle(const QRectF &r);
QPainterPath parallelogram(const QRectF &r);
QPainterPath diamond(const QRectF &r);
QPainterPath blockArrow(const QRectF &r);
QPainterPath doubleBlockArrow(const QRectF &r);
QPainterPath bentArrow(const QRectF &r);
QPainterPath trapezoid(const QRectF &r);
QPainterPath pentagon(const QRectF &r);
QPainterPath fivePointedStar(const QRectF &r);

} // namespace ClosedShapeOutline
