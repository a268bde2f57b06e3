#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// Where the lens, its corner handles, its button panel and the shown part of
// the zoomed picture lie. The lens is an inclusive rectangle in screen
// coordinates (the lens window covers the screen from (0, 0)).
namespace LibMagnifier {

// The part of the lens a drag holds.
enum ActionPositionType {
    TopLeftCorner = 1,
    BottomLeftCorner = 2,
    TopRightCorner = 3,
    BottomRightCorner = 4,
    WholeLens = 5,
};

struct RectMovePntData
{
    ActionPositionType part;
    QPointF position;
};

namespace LensGeometry {

// A quarter of the screen's width and height, in the middle of the screen.
QRect initialLens(QSize const &screen);

// The four corner handles, in the order top-left, top-right, bottom-left,
// bottom-right; right and bottom handles sit just outside the inclusive edges.
QList<RectMovePntData> handles(QRect const &lens);

// The button panel's top-left corner: centred gap pixels below the lens, above
// it when it would reach the screen's bottom, and kept gap pixels inside the
// screen's left and right edges.
QPoint panelPosition(QRect const &lens, QSize const &panel, int gap, QSize const &screen);

// Shifts the lens by delta unless its centre would leave the screen; answers
// whether it moved.
bool pan(QRect &lens, QPoint const &delta, QSize const &screen);

// The grabbed corner follows delta; the lens keeps at least the minimum size by
// moving its right or bottom edge. Answers whether the lens was changed.
bool resize(QRect &lens, QPoint const &delta, ActionPositionType part, QSize const &minimum);

// The picture scaled by factor for a screen of this size.
QSize zoomedPictureSize(QSize const &screen, float factor);

// The lens-sized part of the zoomed picture shown in the lens: the picture point
// under the lens centre stays under it.
QRect zoomRect(QRect const &lens, float factor);

} // namespace LensGeometry
} // namespace LibMagnifier
