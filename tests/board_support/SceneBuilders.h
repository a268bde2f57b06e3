#pragma once

#include "strokes/DrawPenStyle.h"

#include <QList>
#include <QPointF>
#include <QRectF>

class BaseGraphicsItem;
class MyScene;
class PenPathGroupItem;
class PathItem;
class PenTuAnPathGroupItem;
class QPainterPath;

// Items put on the page on show the way the board puts them there.

// A plain rectangle item, registered and shown, without a record.
BaseGraphicsItem *addProbe(MyScene &scene, QRectF const &rect, double z = 0);
// A tapering stroke of `pieces` short pieces, registered as the pen leaves
// it (one undo step).
PenPathGroupItem *addTaperingStroke(MyScene &scene, int pieces, QPointF const &start = QPointF(100, 0));
// The pattern pen of red 20-pixel stamps.
DrawPenStyle redPatternPen();
// A pattern stroke of red 20-pixel stamps along the points, registered as the
// pen leaves it (one undo step).
PenTuAnPathGroupItem *addPatternStroke(MyScene &scene, QList<QPointF> const &points);

// The path item's current path.
QPainterPath pathOf(PathItem const *item);
