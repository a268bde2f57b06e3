#pragma once

#include <QPainterPath>
#include <QSizeF>

// Outlines too long to draw: a path of some hundreds of thousands of segments
// costs seconds at every paint. The simplified path runs through the end
// points of the original's segments (curves become lines), fitted to the
// size it is drawn at: points within a fraction of a pixel of the last one
// kept go first, then, while the path is still past its bound, every n-th
// point of each sub-path, then every n-th sub-path. The first and last
// point of each sub-path kept stay, so closed outlines stay closed.
namespace OutlineSimplifier {

// What a painter draws a path by: its moves, lines and curves.
int segmentCount(const QPainterPath &path);

// How far a pen travels along the path (horizontal plus vertical steps
// from point to point, control points included), in the path's units: what
// an antialiased fill and border of it cost.
double travel(const QPainterPath &path);

// The path with at most maxSegments segments (at least 2 a sub-path and 2
// in all), its bounds drawn at `drawn`.
QPainterPath simplified(const QPainterPath &path, const QSizeF &drawn, int maxSegments);

} // namespace OutlineSimplifier
