#pragma once

#include "input/OperationView.h"

#include <QMouseEvent>
#include <QPoint>
#include <QPointF>

// Where an operation's input lands on the board: the view maps view
// positions to the scene (without a view they are taken as they are).
namespace OperationPositions {

// A mouse event's integer position.
inline QPointF mouseScenePos(OperationView const *view, QMouseEvent const *event)
{
    return view ? view->mapToScene(event->pos()) : QPointF(event->pos());
}

// A touch point's view position, truncated toward zero first.
inline QPointF touchScenePos(OperationView const *view, QPointF const &viewPos)
{
    const QPoint truncated(int(viewPos.x()), int(viewPos.y()));
    return view ? view->mapToScene(truncated) : QPointF(truncated);
}

} // namespace OperationPositions
