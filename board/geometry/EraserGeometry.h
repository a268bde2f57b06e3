#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

// The swept area of an eraser step and the cut of one stroke segment by it,
// as the board's eraser and the tool plug-ins' erasers use them.
namespace BoardGeometry {

// Appends the closed outline of the area that a rectangle of rect's size
// covers while it moves from start to end; rect is the rectangle at end.
// Positions within 1e-6 give rect itself; a move under one pixel on both
// axes gives the rectangle centred on start; otherwise the convex hull of the
// two rectangles (six corners), or for a move along one axis the band
// joining their far sides (four corners). Its fill polygon has at most seven
// points, the last repeating the first.
void getEarsePath(QPainterPath &path, const QRectF &rect, const QPointF &start, const QPointF &end);

// Non-zero winding test in which a point on an edge or vertex counts as
// inside. Empty and one-point polygons contain nothing; an open polygon is
// closed from its last point to its first.
bool polygonContainsPoint(const QPolygonF &polygon, const QPointF &point);

// One edge of the point-in-polygon test: true when point lies on the edge
// from a to b (ends included); otherwise adds the edge's direction (+1
// downward, -1 upward) to winding when the edge passes left of point at its
// height, its lower end excluded so that a vertex at that height is counted
// once. Horizontal edges count for nothing.
bool polygon_isect_line(const QPointF &a, const QPointF &b, const QPointF &point, int *winding);

// How intersectNewRect keeps a segment that the sweep leaves whole: the
// board's eraser joins it only to a kept part ending at the segment's start;
// the nested and overlay erasers also to one ending at its end.
enum class WholeSegmentJoin { AtStart, AtStartOrEnd };

// Cuts the segment p1 -> p2 with the sweep polygon and appends exactly the
// parts outside it to resultList (a point on the outline counts as inside).
// A segment the sweep leaves whole is kept by `join`. With one end inside,
// the crossing and the other end are kept, ordered along x the way the
// segment runs (on equal x the crossing first); through the area, the part
// before it and, as a new polyline, the part after it. A part that starts
// where the last kept part ends (Qt's fuzzy point equality) extends it. Only
// edges between neighbouring points are crossed, so an open polygon's closing
// edge is not (the toFillPolygon of a path repeats its first point).
void intersectNewRect(const QPointF &p1, const QPointF &p2, const QPolygonF &sweep, QList<QPolygonF> &resultList,
                      WholeSegmentJoin join);

} // namespace BoardGeometry
