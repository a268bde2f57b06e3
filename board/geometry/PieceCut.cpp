/*
 * Cuts one polyline with the area an eraser swept in a single move and keeps the parts outside it.
 * cutPiece turns the move into a polygon and walks the piece's segments in order; each one is
 * dropped, handed to intersectNewRect, added to the last kept part or made the start of a new
 * part. The order matters, because a segment is compared only with the end of the last part in the
 * list. The outcome is read off the finished list.
 */
#include "geometry/PieceCut.h"

#include "geometry/EraserGeometry.h"
#include "geometry/NumberHelpers.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace BoardGeometry {

namespace {
// The box of a segment in whole pixels (truncated toward zero).
QRect segmentBox(const QPointF &p1, const QPointF &p2)
{
    return QRect(int(std::min(p1.x(), p2.x())), int(std::min(p1.y(), p2.y())), int(std::abs(p1.x() - p2.x())),
                 int(std::abs(p1.y() - p2.y())));
}

// False only where Qt's polygon intersection is false too: it starts from
// the same test of the two bounding rectangles (touching counts as meeting),
// so a box away from the sweep costs this test instead of two painter paths.
bool boundsMeet(const QRectF &a, const QRectF &b)
{
    return std::max(a.x(), b.x()) <= std::min(a.x() + a.width(), b.x() + b.width()) &&
           std::max(a.y(), b.y()) <= std::min(a.y() + a.height(), b.y() + b.height());
}

bool joins(const QPointF &last, const QPointF &point, PointJoin join)
{
    return join == PointJoin::Coarse ? IsEqual(last, point) : last == point;
}

bool keepsEveryPoint(const QPolygonF &part, const QPolygonF &piece, bool comparesEveryPoint)
{
    if (part.size() != piece.size())
        return false;
    if (!comparesEveryPoint)
        return IsEqual(part.last(), piece.last());
    for (int i = 0; i < part.size(); ++i) {
        if (!IsEqual(part.at(i), piece.at(i)))
            return false;
    }
    return true;
}
} // namespace

QPolygonF sweepPolygon(const EraserMove &move, double margin)
{
    const QRectF rect = margin > 0 ? move.rect.adjusted(-margin, -margin, margin, margin) : move.rect;
    QPainterPath swept;
    getEarsePath(swept, rect, move.previous, move.current);
    return swept.toFillPolygon();
}

PieceCut cutPiece(const QPolygonF &piece, const EraserMove &move, const PieceCutRule &rule)
{
    PieceCut cut;
    // Without a segment there is nothing to walk, so the default outcome, NothingLeft, is returned
    // with an empty list.
    if (piece.size() < 2)
        return cut;
    const QPolygonF sweep = sweepPolygon(move, rule.margin);
    const QRectF sweepBounds = sweep.boundingRect();
    QList<QPolygonF> &resultList = cut.resultList;

    // Each vertex is tested against the sweep once: the result for a segment's end is carried over
    // as the start of the next segment.
    bool startIsVertex = sweep.contains(piece.first());
    for (int i = 0; i + 1 < piece.size(); ++i) {
        const QPointF &p1 = piece.at(i);
        const QPointF &p2 = piece.at(i + 1);
        const bool endIsVertex = sweep.contains(p2);
        const bool bothVertices = startIsVertex && endIsVertex;
        const bool eitherVertex = startIsVertex || endIsVertex;
        startIsVertex = endIsVertex;
        if (bothVertices)
            continue;

        const QRect box = segmentBox(p1, p2);
        // Truncation can flatten a short segment's box: x from 3.2 to 3.9 gives width 0. An end
        // inside the sweep therefore counts as a hit by itself, whatever the box test says.
        const bool hit = (boundsMeet(sweepBounds, QRectF(box.x(), box.y(), box.width(), box.height())) &&
                          sweep.intersects(QPolygonF(QPolygon(box, true)))) ||
                         eitherVertex;
        if (hit) {
            intersectNewRect(p1, p2, sweep, resultList, rule.segmentJoin);
        } else if (!resultList.isEmpty() && joins(resultList.last().last(), p1, rule.join)) {
            // Only p2 is added, since p1 is already the part's end: A-B followed by B-C becomes A,
            // B, C.
            resultList.last().append(p2);
        } else {
            resultList.append(QPolygonF(QVector<QPointF>{p1, p2}));
        }
    }

    if (resultList.isEmpty())
        cut.outcome = PieceCutOutcome::NothingLeft;
    else if (rule.reportsUnchanged && resultList.size() == 1 &&
             keepsEveryPoint(resultList.first(), piece, rule.comparesEveryPoint))
        cut.outcome = PieceCutOutcome::Unchanged;
    else
        cut.outcome = PieceCutOutcome::PartsLeft;
    return cut;
}

} // namespace BoardGeometry
