/*
 * Provides the path and width arithmetic for a tapering stroke tail: joining and flattening paths,
 * choosing widths and cutting the tail into stretches. The functions share no state. cutTail needs
 * the start and minimum widths worked out beforehand, and stretchWidth then gives the width of
 * each stretch by its index.
 */
#include "geometry/StrokeTaper.h"

#include "geometry/TaperConstants.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace StrokeTaper {

QPainterPath mergePath(const QPainterPath &a, const QPainterPath &b)
{
    if (a.isEmpty())
        return b;
    QPainterPath merged = a;
    // Skipping b's opening move keeps the result one continuous line. Every other element becomes
    // a line point, so curves have to be flattened first or their control points would turn into
    // corners.
    for (int i = 1; i < b.elementCount(); ++i) {
        const QPainterPath::Element e = b.elementAt(i);
        merged.lineTo(e.x, e.y);
    }
    return merged;
}

QPainterPath cubToLine(const QPainterPath &path)
{
    QPolygonF polygon = path.toFillPolygon();
    // toFillPolygon closes an open path by repeating its first point; left in, that point would
    // draw a line back to the start.
    if (!polygon.isEmpty())
        polygon.removeLast();
    QPainterPath line;
    line.addPolygon(polygon);
    return line;
}

double startWidth(int strokeWidth, int tailSegments, bool hasFullPiece)
{
    if (hasFullPiece)
        return strokeWidth;
    return tailSegments * strokeWidth / TaperConstants::YoungStrokeDivisor;
}

double minimumWidth(double base, double startWidth)
{
    double minWidth = base * TaperConstants::MinWidthFactor;
    if (minWidth < TaperConstants::MinWidthFloor)
        minWidth = TaperConstants::MinWidthSmall;
    if (startWidth < minWidth)
        minWidth = TaperConstants::MinWidthThin;
    return minWidth;
}

int stretchWidth(double startWidth, int index)
{
    // Even the first stretch is one WidthStep thinner than the start width; fractions are dropped
    // and the result stops at 0.
    return std::max(0, int(startWidth - (index + 1) * TaperConstants::WidthStep));
}

QList<QPainterPath> cutTail(const QPainterPath &tail, double startWidth, double minWidth)
{
    const double steps = (startWidth - minWidth) / TaperConstants::WidthStep;
    // Length of one stretch: a tail 60 long whose width drops by 4 steps is cut every 15. An empty
    // tail with equal widths gives 0 / 0, which is the NaN caught below.
    const double step = tail.length() / steps;
    QList<QPainterPath> chunks;
    if (std::isnan(step))
        return chunks;

    // More stretches than steps would only repeat width 0; capping them also
    // ends the walk for widths where the step is zero, negative or too small
    // to move along an edge.
    const int maxChunks = steps > 0 ? int(std::floor(steps)) + 1 : 1;

    QPolygonF points = tail.toFillPolygon();
    if (!points.isEmpty())
        points.removeLast();

    QPainterPath chunk;
    double chunkLength = 0;
    auto closeChunk = [&]() {
        chunks.append(chunk);
        chunk = QPainterPath();
        chunkLength = 0;
    };

    for (int i = 1; i < points.size(); ++i) {
        QPointF a = points.at(i - 1);
        const QPointF b = points.at(i);
        for (;;) {
            const double edge = QLineF(a, b).length();
            // The last stretch allowed takes all remaining edges, however long they are.
            const bool mayCut = chunks.size() + 1 < maxChunks;
            if (!mayCut || chunkLength + edge < step) {
                chunk.moveTo(a);
                chunk.lineTo(b);
                chunkLength += edge;
                break;
            }
            if (chunkLength + edge == step) {
                chunk.moveTo(a);
                chunk.lineTo(b);
                closeChunk();
                break;
            }
            // With step 15, 10 gathered and an edge of 20, t is 0.25. The remaining 15 go round
            // the loop again as a new edge and fill the next stretch exactly.
            const double t = (step - chunkLength) / edge;
            const QPointF cut = a + (b - a) * t;
            chunk.moveTo(a);
            chunk.lineTo(cut);
            closeChunk();
            a = cut;
        }
    }
    // Whatever remains after the last cut becomes the final stretch at the tip.
    if (!chunk.isEmpty())
        closeChunk();
    return chunks;
}

} // namespace StrokeTaper
