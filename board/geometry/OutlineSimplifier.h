#pragma once

#include <QPainterPath>
#include <QTransform>

// Outlines too long to draw as written: a path of some hundreds of thousands
// of segments costs seconds at every paint. The simplified path keeps every
// sub-path and stays within a tolerance of the original as drawn: each
// sub-path is flattened (curves into lines, well within the tolerance) and
// thinned by Douglas-Peucker, so that no point of the original lies farther
// than the tolerance from the simplified line. A sub-path that thinning
// would not shorten (a dot of a few curves) stays as written, and every
// closed sub-path keeps at least a triangle of its extreme points, so that
// nothing authored vanishes.
namespace OutlineSimplifier {

// What a painter draws a path by: its moves, lines and curves.
int segmentCount(const QPainterPath &path);

// How far a pen travels along the path drawn through `toDrawn`, in drawn
// pixels, curves measured along the curve: what an antialiased fill and
// border of it cost.
double drawnLength(const QPainterPath &path, const QTransform &toDrawn);

// The path with each sub-path within `tolerance` pixels of the original as
// drawn through `toDrawn`; in the path's own units.
QPainterPath simplified(const QPainterPath &path, const QTransform &toDrawn, double tolerance);

} // namespace OutlineSimplifier
