#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

namespace OutlineTestSupport {

// Shortest distance from p to the drawn outline of path (curves flattened).
double distanceToOutline(const QPainterPath &path, const QPointF &p);
bool onOutline(const QPainterPath &path, const QPointF &p, double tolerance = 0.05);
// The end points of every element, in order (curve control points skipped).
QList<QPointF> elementEnds(const QPainterPath &path);
int subpathCount(const QPainterPath &path);

} // namespace OutlineTestSupport
