// Cost of one pen position on a tapering stroke: a handwriting curve of
// 10,000 positions, written on an empty page and on a page that already holds
// 2,000 finished strokes. Prints the median cost per position for both pages,
// their ratio, and the median cost around the 100th and the 10,000th position.
#include "PenBenchPage.h"
#include "PenStrokeBench.h"
#include "TestBoardScene.h"
#include "strokes/DrawPenStyle.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include <QElapsedTimer>

using PenBenchPage::pen;
using PenStrokeBench::handwriting;

namespace {
PenStrokeBench::Run writeStroke(int finishedStrokes, int positions)
{
    TestBoardScene scene;
    for (int i = 0; i < finishedStrokes; ++i)
        PenBenchPage::writeFinishedStroke(scene, i);
    PenStrokeBench::Run run;
    run.sceneItems = scene.items().size();

    PenPathGroupItem stroke;
    stroke.setStyle(pen());
    stroke.setScene(&scene);
    stroke.setZValue(scene.getNewZValue());
    QElapsedTimer timer;
    run.costs.reserve(positions);
    timer.start();
    stroke.setDataList({handwriting(0)});
    run.costs.push_back(timer.nsecsElapsed());
    for (int i = 1; i < positions; ++i) {
        const QPointF position = handwriting(i);
        timer.restart();
        stroke.addPnt(position);
        run.costs.push_back(timer.nsecsElapsed());
    }
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    return PenStrokeBench::run(argc, argv, "tapering stroke", PenBenchPage::PenWidth, writeStroke);
}
