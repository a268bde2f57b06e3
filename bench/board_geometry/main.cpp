// Cost of one eraser step on one long stroke piece: a 1,000-vertex polyline
// cut by a sweep that touches two of its segments, and by a sweep that covers
// it all. Prints the median time of each cut.
#include "geometry/PieceCut.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace BoardGeometry;

namespace {
constexpr int Vertices = 1000;
constexpr int Runs = 2001;

// A wavy line along x, one vertex every 2 pixels.
QPolygonF longPiece()
{
    QPolygonF piece;
    for (int i = 0; i < Vertices; ++i)
        piece.append(QPointF(10 + 2 * i, 500 + 40 * std::sin(i * 0.05)));
    return piece;
}

double medianMilliseconds(const QPolygonF &piece, const EraserMove &move, int *parts)
{
    const PieceCutRule rule{2.0, PointJoin::Coarse, true};
    std::vector<qint64> costs;
    costs.reserve(Runs);
    QElapsedTimer timer;
    for (int run = 0; run < Runs; ++run) {
        timer.start();
        const PieceCut cut = cutPiece(piece, move, rule);
        costs.push_back(timer.nsecsElapsed());
        *parts = cut.resultList.size();
    }
    std::nth_element(costs.begin(), costs.begin() + costs.size() / 2, costs.end());
    return costs[costs.size() / 2] / 1e6;
}
} // namespace

int main()
{
    const QPolygonF piece = longPiece();
    // A thin eraser across the middle vertex: it meets two segments.
    const QPointF middle = piece.at(Vertices / 2);
    const EraserMove touching{QRectF(middle.x() - 0.5, middle.y() - 20, 1, 40), middle, middle};
    // An eraser over the whole line.
    const QRectF bounds = piece.boundingRect();
    const EraserMove covering{bounds.adjusted(-10, -10, 10, 10), bounds.center(), bounds.center()};

    int touchingParts = 0, coveringParts = 0;
    const double touchingMedian = medianMilliseconds(piece, touching, &touchingParts);
    const double coveringMedian = medianMilliseconds(piece, covering, &coveringParts);
    std::printf("piece cut of a %d-vertex polyline, median of %d runs\n", Vertices, Runs);
    std::printf("  sweep touching 2 segments: %.4f ms (%d parts left)\n", touchingMedian, touchingParts);
    std::printf("  sweep covering all:        %.4f ms (%d parts left)\n", coveringMedian, coveringParts);
    return 0;
}
