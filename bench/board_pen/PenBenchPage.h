#pragma once

#include "strokes/DrawPenStyle.h"

class BoardSceneInterface;

// The board pen benchmarks' page: finished strokes of 60 positions of the
// handwriting curve, 5 pixels wide, registered the way the pen operation
// leaves them.
namespace PenBenchPage {
constexpr int FinishedStrokePositions = 60;
constexpr int PenWidth = 5;

DrawPenStyle pen();
void writeFinishedStroke(BoardSceneInterface &scene, int index);
} // namespace PenBenchPage
