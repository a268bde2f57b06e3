#pragma once

#include "SceneFixture.h"
#include "input/EarseOperModel.h"

#include <QList>
#include <QPointF>
#include <QSize>
#include <QTouchEvent>

class BaseRecord;
class PenPathGroupItem;
class PenTuAnPathGroupItem;
class PenPathItem;

// The eraser on a board showing page-1, as the view sets it up: scene set,
// size given, started, and ended at a page switch. Events are made by hand.
struct EraserFixture
{
    explicit EraserFixture(QSize const &eraserSize = QSize(20, 40));

    void press(QPointF const &at, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF const &to);
    void release(QPointF const &at);
    // Press at the first position, move through the others, release.
    void sweep(QList<QPointF> const &positions);

    void touch(QEvent::Type type, QList<QTouchEvent::TouchPoint> const &points);

    // A tapering stroke of one piece per polyline, each piece's path the
    // polyline, pen of the given width; registered as one undo step.
    PenPathGroupItem *addStroke(QList<QPolygonF> const &pieces, int width = 4);
    // A pattern stroke of red 20-pixel stamps as the pen leaves it, fed
    // position by position; registered as one undo step.
    PenTuAnPathGroupItem *addPatternStroke(QList<QPointF> const &positions);
    QList<int> newestGroupTypes() const;

    SceneFixture board;
    PPTEditSliderData *page;
    EarseOperModel eraser;
};

QTouchEvent::TouchPoint touchPoint(int id, Qt::TouchPointState state, QPointF const &pos);
// The path item's polyline.
QPolygonF polylineOf(PenPathItem const *piece);
