#pragma once

#include <QList>
#include <QPainterPath>

// The geometry of a tapering stroke, free of any item: joining smoothed
// segments, flattening curves and cutting the tail into ever thinner stretches.
namespace StrokeTaper {

// a followed by lines to every point of b from its second element on (b starts
// where a ends); a copy of b when a is empty.
QPainterPath mergePath(const QPainterPath &a, const QPainterPath &b);

// The path flattened to an open polyline (its fill polygon without the
// closing point).
QPainterPath cubToLine(const QPainterPath &path);

// Width at which the tail starts: the stroke width once a full-width piece
// exists, otherwise segments x width / 5.
double startWidth(int strokeWidth, int tailSegments, bool hasFullPiece);

// Width at which the tail ends, for a tail starting at startWidth: base x
// MinWidthFactor with the floors of TaperConstants. The board and nested pens
// pass their stroke width as base, the overlay pen the start width.
double minimumWidth(double base, double startWidth);

// Integer width of tail stretch index (0 at the full-width end).
int stretchWidth(double startWidth, int index);

// The tail cut into stretches that get WidthStep thinner each, from
// startWidth down to minWidth. Each stretch is a run of one-line subpaths and
// ends where the next one starts. The cut always ends, whatever the widths.
QList<QPainterPath> cutTail(const QPainterPath &tail, double startWidth, double minWidth);

} // namespace StrokeTaper
