#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// The shape of a tapering pen stroke, free of any item. The stroke's
// positions are smoothed into segments through the midpoints of consecutive
// positions; all but the newest few settle into full-width body pieces of
// bounded length, and the newest form a tail of ever thinner stretches,
// rebuilt at every position. The caller owns the pieces and applies each step.
namespace BoardGeometry {

// What the tail's minimum width is taken from: the stroke width (the board
// and nested pens) or the width at which the tail starts (the overlay pen).
enum class TaperBase { StrokeWidth, StartWidth };

enum class BodyChange {
    None,    // nothing settled at this position
    Extend,  // the body piece takes bodyPath, the settled part appended to it
    StartNew // a new body piece of bodyPath (the settled part alone) follows the old one
};

struct TailStretch
{
    QPainterPath path; // one two-point subpath per edge
    int width = 0;
};

struct StrokeStep
{
    enum class Kind {
        Nothing, // two positions without a dot to replace: no change
        Dot,     // one position: a filled circle
        Line     // the stroke grew by a segment
    };
    Kind kind = Kind::Nothing;

    QPainterPath dot; // Dot: circle of the stroke's diameter around the position
    int dotWidth = 0; // Dot: pen width of the dot piece

    bool replacesDot = false; // Line at two positions: the dot gives way to the first segment
    QPainterPath segment;     // Line: the segment added for this position
    QPainterPath settled;     // Line: segments that left the tail, merged; empty when none
    BodyChange body = BodyChange::None;
    QPainterPath bodyPath;
    double startWidth = 0.0;   // width at the body end of the tail
    double minimumWidth = 0.0; // width toward which the tail narrows
    QList<TailStretch> tail;   // from the body end to the tip; empty: the previous tail stays
};

class StrokeShaper
{
public:
    explicit StrokeShaper(TaperBase base);

    void setWidth(int width) { m_width = width; }
    int width() const { return m_width; }

    // First half of a step after the positions changed (one more, as a
    // rule): the dot, or the segment this position adds. hasDot tells, at two
    // positions, whether a dot is there to give way; while the positions
    // repeat the first one, the dot stays and gives way to the first segment
    // that is not empty.
    StrokeStep pointsChanged(const QList<QPointF> &points, bool hasDot);
    // Second half of a Line step, once the caller has taken its dot away:
    // the segments that leave the tail settle into the body, and the tail is
    // cut. body is the path of the body piece that they extend, null when
    // the stroke has none.
    void settle(StrokeStep &step, const QPainterPath *body);

    // The segments kept in the tail, oldest first.
    const QList<QPainterPath> &tailSegments() const { return m_segments; }

    static QPainterPath dotPath(const QPointF &position, int width);
    // A straight line from p0 to the midpoint of p0 and p1.
    static QPainterPath firstSegment(const QPointF &p0, const QPointF &p1);
    // A quadratic curve from start, bent toward control, to the midpoint of
    // control and next, flattened to a polyline.
    static QPainterPath smoothedSegment(const QPointF &start, const QPointF &control, const QPointF &next);

private:
    void shapeTail(StrokeStep &step, bool hasBody) const;

    TaperBase m_base;
    int m_width = 0;
    QList<QPainterPath> m_segments;
};

} // namespace BoardGeometry
