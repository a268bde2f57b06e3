#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>

class QWindow;

// Left-button mouse input at fractional window positions, through the same
// window-system entry that a real pointer (an accelerated mouse, a pen
// digitiser) uses: widgets see the fractional localPos and the position
// rounded to whole pixels.
namespace SubPixelMouse {

void press(QWindow *window, QPointF const &local);
void move(QWindow *window, QPointF const &local);
void release(QWindow *window, QPointF const &local);

// Presses at the first position, moves through the others and releases at
// the last; `afterEach` runs after every one of them (the release too).
void stroke(QWindow *window, QList<QPointF> const &positions, std::function<void()> const &afterEach = {});

// Where a pen goes that rests on one pixel for a while: `moving` positions
// from `start`, sub-pixel apart from whole pixels, of which the one at
// `restAt` is held for `restLength` positions that all round to the same
// pixel but are never quite equal.
QList<QPointF> strokeWithRest(QPointF const &start, int moving, int restAt, int restLength);

// The test table of a resting pen: columns "restAt" and "restLength", with
// rests of 2, 3 and 10 positions at the start, in the middle and at the end of
// a stroke of 16 moving positions.
void addRestingRows();

// The box of the positions grown by `width` and the pixel they round to:
// where every piece of a stroke through them must lie.
QRectF reach(QList<QPointF> const &positions, double width);

// Positions moved by an offset (into a window's coordinates).
QList<QPointF> shifted(QList<QPointF> const &positions, QPointF const &offset);

} // namespace SubPixelMouse
