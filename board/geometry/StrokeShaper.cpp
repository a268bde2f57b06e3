/*
 * Builds a tapering stroke step by step from its growing list of positions. For each change
 * pointsChanged makes a dot or a segment; for a Line step the caller then passes the same
 * StrokeStep to settle, which moves the oldest segments into the body and lets shapeTail cut the
 * rest. m_segments carries the tail from one position to the next, so both the next curve's start
 * and the next settling depend on it.
 */
#include "geometry/StrokeShaper.h"

#include "geometry/StrokeTaper.h"
#include "geometry/TaperConstants.h"

namespace BoardGeometry {

StrokeShaper::StrokeShaper(TaperBase base)
    : m_base(base)
{
}

QPainterPath StrokeShaper::dotPath(const QPointF &position, int width)
{
    const double radius = width * 0.5;
    QPainterPath dot;
    dot.moveTo(position.x() - radius, position.y() - radius);
    dot.addEllipse(QRectF(position.x() - radius, position.y() - radius, width, width));
    dot.closeSubpath();
    return dot;
}

QPainterPath StrokeShaper::firstSegment(const QPointF &p0, const QPointF &p1)
{
    QPainterPath segment(p0);
    segment.lineTo((p0 + p1) / 2);
    return segment;
}

QPainterPath StrokeShaper::smoothedSegment(const QPointF &start, const QPointF &control, const QPointF &next)
{
    QPainterPath curve(start);
    curve.quadTo(control, (control + next) / 2);
    return StrokeTaper::cubToLine(curve);
}

StrokeStep StrokeShaper::pointsChanged(const QList<QPointF> &points, bool hasDot)
{
    StrokeStep step;
    const int count = points.size();
    if (count < 1)
        return step;
    if (count == 1) {
        step.kind = StrokeStep::Kind::Dot;
        step.dot = dotPath(points.first(), m_width);
        step.dotWidth = int(m_width * 0.5);
        return step;
    }
    if (count == 2) {
        if (!hasDot)
            return step;
        // The second position always takes the tap's dot away, also when it
        // repeats the first and there is nothing to draw yet.
        m_segments.clear();
        step.replacesDot = true;
        step.segment = firstSegment(points.at(0), points.at(1));
        if (!step.segment.isEmpty())
            m_segments.append(step.segment);
        step.kind = StrokeStep::Kind::Line;
        return step;
    }
    // Starting at the previous segment's end makes the curves meet. For (0, 0), (10, 0), (10, 10)
    // the first segment ends at (5, 0), and this one bends toward (10, 0) and ends at (10, 5).
    const QPointF start = m_segments.isEmpty() ? points.first() : m_segments.last().pointAtPercent(1.0);
    step.segment = smoothedSegment(start, points.at(count - 2), points.at(count - 1));
    // Positions that repeat (a pen resting on one pixel) make an empty
    // segment: nothing changes, and the next segment goes on from the end of
    // the last real one.
    if (step.segment.isEmpty())
        return step;
    m_segments.append(step.segment);
    step.kind = StrokeStep::Kind::Line;
    return step;
}

void StrokeShaper::settle(StrokeStep &step, const QPainterPath *body)
{
    // Segments leave from the front, oldest first, so the settled path keeps the stroke's
    // direction.
    while (m_segments.size() > TaperConstants::TailSegmentCount)
        step.settled = StrokeTaper::mergePath(step.settled, m_segments.takeFirst());
    if (!step.settled.isEmpty()) {
        const QPainterPath merged = body ? StrokeTaper::mergePath(*body, step.settled) : QPainterPath();
        // The limit is checked on the merged length, so a piece that would grow past it stays as
        // it is and the settled part alone begins the next piece.
        const bool extends = body && merged.length() <= TaperConstants::PieceLengthLimit;
        step.body = extends ? BodyChange::Extend : BodyChange::StartNew;
        step.bodyPath = extends ? merged : step.settled;
    }
    // A body piece started in this very step counts too, so the tail begins at the full stroke
    // width as soon as something has settled.
    shapeTail(step, body || step.body != BodyChange::None);
}

void StrokeShaper::shapeTail(StrokeStep &step, bool hasBody) const
{
    QPainterPath tail;
    for (const QPainterPath &segment : m_segments)
        tail = StrokeTaper::mergePath(tail, segment);

    step.startWidth = StrokeTaper::startWidth(m_width, m_segments.size(), hasBody);
    const double base = m_base == TaperBase::StrokeWidth ? double(m_width) : step.startWidth;
    step.minimumWidth = StrokeTaper::minimumWidth(base, step.startWidth);
    // The stretches come back from the body end to the tip, and each takes its width from its
    // index, so their order must be kept.
    const QList<QPainterPath> stretches = StrokeTaper::cutTail(tail, step.startWidth, step.minimumWidth);
    for (int j = 0; j < stretches.size(); ++j)
        step.tail.append({stretches.at(j), StrokeTaper::stretchWidth(step.startWidth, j)});
}

} // namespace BoardGeometry
