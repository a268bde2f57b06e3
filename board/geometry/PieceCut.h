#pragma once

#include "geometry/EraserGeometry.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

// One eraser step cutting one stroke piece: the piece's polyline is walked
// segment by segment against the area the eraser swept, and the parts outside
// it are kept.
namespace BoardGeometry {

// The eraser rectangle at the current position, and the previous and current
// positions of the step.
struct EraserMove
{
    QRectF rect;
    QPointF previous;
    QPointF current;
};

// How a segment that the sweep does not touch joins the last kept part:
// within 0.01 in both coordinates, or by Qt's fuzzy point comparison.
enum class PointJoin { Coarse, Fuzzy };

struct PieceCutRule
{
    // The sweep grows by this much on every side (none when 0 or less).
    double margin = 0.0;
    PointJoin join = PointJoin::Fuzzy;
    // Whether a cut that keeps every point in one part reports the piece as
    // unchanged, rather than as cut into that one part.
    bool reportsUnchanged = false;
    // How a cut segment's first kept part joins the last kept part.
    WholeSegmentJoin segmentJoin = WholeSegmentJoin::AtStartOrEnd;
    // With reportsUnchanged: the one part must equal the piece point by point
    // (within 0.01), not only in its number of points and its end.
    bool comparesEveryPoint = false;
};

enum class PieceCutOutcome {
    NothingLeft, // the sweep covers the whole piece
    Unchanged,   // only with reportsUnchanged: the sweep did not cut the piece
    PartsLeft    // the first part is the piece's new polyline, every further one a new piece
};

struct PieceCut
{
    QList<QPolygonF> resultList; // open polylines in stroke order, two points or more each
    PieceCutOutcome outcome = PieceCutOutcome::NothingLeft;
};

// The fill polygon of the move's swept area, the rectangle first grown by
// margin on every side when margin is above 0.
QPolygonF sweepPolygon(const EraserMove &move, double margin);

PieceCut cutPiece(const QPolygonF &piece, const EraserMove &move, const PieceCutRule &rule);

} // namespace BoardGeometry
