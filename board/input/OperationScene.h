#pragma once

#include "canvas/BoardSceneInterface.h"

// What the input operations need of the board scene beyond what the board
// items need. The board scene implements it; the operations reach the scene
// only through it, as they sit in a layer below the scene.
class OperationScene : public BoardSceneInterface
{
    Q_OBJECT
public:
    using BoardSceneInterface::BoardSceneInterface;
};
