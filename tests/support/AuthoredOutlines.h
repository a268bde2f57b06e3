#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>

// Outlines as lessons hold them in custom shapes, each made by Qt and
// written in the courseware's path language, and Qt's own drawing of one as
// the reference a board's picture of it is held against.
namespace TestSupport::AuthoredOutlines {

// A copybook page: 600 Chinese characters (20 rows of 30) converted to
// outlines in WenQuanYi Micro Hei (fonts-wqy-microhei), some 30,000
// segments.
QPainterPath copybook();
// A pattern of 12,000 dots (150 columns, 80 rows), four curves each.
QPainterPath dots();
// A map of 100 regions (10 x 10), each with borders of 11 lines a side
// that follow its neighbours': 4,500 segments.
QPainterPath map();
// A wave across a page: a band 60 high of 21 steep crests, its upper edge
// 42 curves and its lower edge 41.
QPainterPath wave();

// The path in the courseware's path language (M, L, C, z; three decimals).
QString written(const QPainterPath &path);

// The path stretched onto `box` (its bounds onto the box, as the board
// fits an outline) drawn by Qt antialiased, the border with `pen` and the
// fill over it, on a picture of `canvas` filled with `background`.
QImage reference(const QPainterPath &path, const QRectF &box, const QSize &canvas, const QColor &background,
                 const QPen &pen, const QColor &fill);

// How far a picture is from the reference: the pixels whose colour is off
// by more than `levels` in a channel, against the reference's edge pixels
// (those whose colour differs from a neighbour's), where an outline's
// drawing differs first. 0 for the same picture; an outline drawn without
// antialiasing comes to some 0.5, one drawn elsewhere or not at all to 1
// and more. Pictures of other sizes are apart by infinity.
double edgeDifference(const QImage &seen, const QImage &reference, int levels = 40);

} // namespace TestSupport::AuthoredOutlines
