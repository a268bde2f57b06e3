#pragma once

#include "canvas/BoardSceneInterface.h"

#include <QList>

class QGraphicsItem;

// What the input operations need of the board scene beyond what the board
// items need. The board scene implements it; the operations reach the scene
// only through it, as they sit in a layer below the scene.
class OperationScene : public BoardSceneInterface
{
    Q_OBJECT
public:
    using BoardSceneInterface::BoardSceneInterface;

    // Eraser: the pen pieces and stamps that the eraser may change
    // (EarseOperModel::changes) whose shape meets the sweep item's shape,
    // in the graphics scene's descending stacking order.
    virtual QList<QGraphicsItem *> eraserCandidates(QGraphicsItem const *sweep) = 0;
};
