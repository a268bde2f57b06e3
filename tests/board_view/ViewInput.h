#pragma once

#include "scene/MyGraphicsView.h"
#include "scene/TouchClock.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QtTest/qtesttouch.h>

class MyScene;
class QTouchDevice;

// A touch clock that moves only when told to; installed while it lives.
class SteppedTouchClock : public TouchClock
{
public:
    SteppedTouchClock() { install(this); }
    ~SteppedTouchClock() override { install(nullptr); }
    qint64 nowMs() const override { return now; }

    qint64 now = 1000;
};

// The board view as the board window sets it up on a scene: frameless and
// full-screen, initialised (selection current), with a stepped touch clock.
// Input goes through the view's window (mouse) and viewport (touch) at scene
// positions, which equal view positions here.
class ViewInput
{
public:
    explicit ViewInput(MyScene &scene);
    ~ViewInput();

    // The tool buttons: a rectangle shape, the pen, selection, the eraser.
    enum Mode { Shape, Pen, Select, Eraser };
    void enter(Mode mode);

    void press(QPointF pos, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF pos);
    void release(QPointF pos, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPointF pos, Qt::MouseButton button = Qt::LeftButton);
    // Press, moves in `steps` steps, release.
    void drag(QPointF from, QPointF to, int steps = 4, Qt::MouseButton button = Qt::LeftButton);
    void wheel(QPointF pos, int delta);

    // Touch points by id; each call is one touch event. Fingers not named
    // stay where they are.
    void touchPress(QList<QPair<int, QPointF>> const &points);
    void touchMove(QList<QPair<int, QPointF>> const &points);
    void touchRelease(QList<QPair<int, QPointF>> const &points);
    // One finger from `from` to `to` in `steps` moves.
    void touchStroke(int id, QPointF from, QPointF to, int steps = 4);

    MyGraphicsView view;
    SteppedTouchClock clock;
    QTouchDevice *touchDevice;

private:
    QPoint windowPoint(QPointF pos) const;
    void touch(QList<QPair<int, QPointF>> const &points, Qt::TouchPointState state);
    QMap<int, QPointF> m_touching;
    // One sequence for all touch events: a finger that stays keeps its place.
    QTest::QTouchEventSequence m_touches;
};
