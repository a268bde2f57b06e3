// Cost of one pen position on a nested-board stroke: a handwriting curve of
// 10,000 positions, written on an empty page and on a page that already holds
// 2,000 finished strokes. Prints the median cost per position for both pages,
// their ratio, and the median cost around the 100th and the 10,000th position.
#include "MyScene.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "PenStrokeBench.h"
#include "SceneData.h"

#include <QElapsedTimer>
#include <memory>

using PenStrokeBench::handwriting;

namespace {
constexpr int FinishedStrokePositions = 60;
constexpr int PenWidth = 5;
constexpr int PageWidth = 1920;
constexpr int PageHeight = 1080;

// A stroke begun as the pen operation begins it.
PenGroupItem *startStroke(MyScene &scene, QPointF const &first)
{
    auto *stroke = new PenGroupItem(PenStyle{PenWidth, Qt::white}, scene.getNextZIndex());
    stroke->setScene(&scene);
    stroke->setDataList({first});
    return stroke;
}

// A finished stroke registered on the page as the pen operation leaves it.
void writeFinishedStroke(MyScene &scene, int index)
{
    int const start = (index * 97) % 9000;
    PenGroupItem *stroke = startStroke(scene, handwriting(start, index % 11));
    for (int i = 1; i < FinishedStrokePositions; ++i)
        stroke->addPnt(handwriting(start + i, index % 11));
    scene.addPenItems(stroke->getPenPathItemList(), false, false);
}

PenStrokeBench::Run writeStroke(int finishedStrokes, int positions)
{
    MyScene scene;
    scene.setSceneRect(0, 0, PageWidth, PageHeight);
    auto page = std::make_unique<SceneData>(0, PageWidth, PageHeight);
    scene.setSceneData(page.get());
    for (int i = 0; i < finishedStrokes; ++i)
        writeFinishedStroke(scene, i);
    PenStrokeBench::Run run;
    run.sceneItems = scene.items().size();

    QElapsedTimer timer;
    run.costs.reserve(positions);
    timer.start();
    PenGroupItem *stroke = startStroke(scene, handwriting(0));
    run.costs.push_back(timer.nsecsElapsed());
    for (int i = 1; i < positions; ++i) {
        QPointF const position = handwriting(i);
        timer.restart();
        stroke->addPnt(position);
        run.costs.push_back(timer.nsecsElapsed());
    }
    scene.addPenItems(stroke->getPenPathItemList(), false, false);
    // The page owns the strokes: the scene lets go of it before it dies.
    scene.setSceneData(nullptr);
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    return PenStrokeBench::run(argc, argv, "nested tapering stroke", PenWidth, writeStroke);
}
