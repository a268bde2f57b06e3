// Cost of one pen position on an overlay stroke: a handwriting curve of
// 10,000 positions, written on an empty overlay and on one that already holds
// 2,000 finished strokes. Prints the median cost per position for both, their
// ratio, and the median cost around the 100th and the 10,000th position.
#include "MiniPathOpermodel.h"
#include "MyMiniGraphicsScene.h"
#include "PenStrokeBench.h"
#include "UIManager.h"

#include <QElapsedTimer>

using PenStrokeBench::handwriting;

namespace {
constexpr int FinishedStrokePositions = 60;
constexpr int PenWidth = 6;
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int PointerId = 1;

PenStrokeBench::Run writeStroke(int finishedStrokes, int positions)
{
    MyMiniGraphicsScene scene;
    scene.setSceneRect(0, 0, ScreenWidth, ScreenHeight);
    UIManager::getInstance()->pen.setWidth(PenWidth);
    // Positions go in as scene positions, as the view hands them on.
    MiniPathOpermodel pen;
    pen.mScene = &scene;
    for (int i = 0; i < finishedStrokes; ++i) {
        int const start = (i * 97) % 9000;
        pen.pressPrivate(PointerId, handwriting(start, i % 11));
        for (int j = 1; j < FinishedStrokePositions; ++j)
            pen.updatePos(PointerId, handwriting(start + j, i % 11));
    }
    PenStrokeBench::Run run;
    run.sceneItems = scene.items().size();

    QElapsedTimer timer;
    run.costs.reserve(positions);
    timer.start();
    pen.pressPrivate(PointerId, handwriting(0));
    run.costs.push_back(timer.nsecsElapsed());
    for (int i = 1; i < positions; ++i) {
        QPointF const position = handwriting(i);
        timer.restart();
        pen.updatePos(PointerId, position);
        run.costs.push_back(timer.nsecsElapsed());
    }
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    return PenStrokeBench::run(argc, argv, "overlay tapering stroke", PenWidth, writeStroke);
}
