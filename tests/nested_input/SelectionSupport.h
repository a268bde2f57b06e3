#pragma once

#include "NestedViewFixture.h"

#include <QList>
#include <QPoint>
#include <QRect>

class PenGroupItem;
class QGraphicsProxyWidget;
class SelectOperModel;
class SelectedRectItem;
class TestShapeItem;

// Steps of the selection tests on a NestedViewFixture board.
namespace SelectionSupport {

// A stroke drawn with the pen by the mouse; the board is in pen mode after it.
PenGroupItem *drawStroke(NestedViewFixture &board, QPoint const &from, QPoint const &to);
// Boxes registered on the page as one undo group, offering the commands
// of a pen piece.
QList<TestShapeItem *> addBoxes(NestedViewFixture &board, QList<QRectF> const &rects);

// The selection operation, switched to if another is current.
SelectOperModel *selection(NestedViewFixture &board);
// The current frame, null without one.
SelectedRectItem *frameOf(NestedViewFixture &board);
// Frames still in the scene.
int framesInScene(NestedViewFixture &board);
// A rubber band dragged by the mouse from one corner to the other; the frame
// it leaves.
SelectedRectItem *band(NestedViewFixture &board, QPoint const &from, QPoint const &to);

// Waits until the frame has painted its tool bar back into place.
bool waitForToolBar(SelectedRectItem *frame);
// The centre, in view coordinates, of a button of a widget that a proxy
// shows; null point when there is no such button.
QPoint proxiedButtonCentre(NestedViewFixture &board, QGraphicsProxyWidget *proxy, char const *objectName);
// A mouse click there.
void clickProxied(NestedViewFixture &board, QGraphicsProxyWidget *proxy, char const *objectName);

// Number of undo groups of the current page.
int undoCount(NestedViewFixture &board);

} // namespace SelectionSupport
