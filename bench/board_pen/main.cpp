// Cost of one pen position on a tapering stroke: a handwriting curve of
// 10,000 positions, written on an empty page and on a page that already holds
// 2,000 finished strokes. Prints the median cost per position for both pages,
// their ratio, and the median cost around the 100th and the 10,000th position.
#include "PenStrokeBench.h"
#include "TestBoardScene.h"
#include "strokes/DrawPenStyle.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

#include <QElapsedTimer>

using PenStrokeBench::handwriting;

namespace {
constexpr int FinishedStrokePositions = 60;
constexpr int PenWidth = 5;

DrawPenStyle pen()
{
    DrawPenStyle style;
    style.width = PenWidth;
    style.color = Qt::black;
    return style;
}

// A finished stroke registered on the page the way the pen operation leaves it.
void writeFinishedStroke(TestBoardScene &scene, int index)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(pen());
    stroke->setScene(&scene);
    stroke->setZValue(scene.getNewZValue());
    const int start = (index * 97) % 9000;
    stroke->setDataList({handwriting(start, index % 11)});
    for (int i = 1; i < FinishedStrokePositions; ++i)
        stroke->addPnt(handwriting(start + i, index % 11));
    QList<BaseGraphicsItem *> pieces;
    pieces.append(stroke);
    for (PenPathItem *piece : stroke->getPenPathItemList())
        pieces.append(piece);
    scene.addPenPathItems(pieces, false, false);
}

PenStrokeBench::Run writeStroke(int finishedStrokes, int positions)
{
    TestBoardScene scene;
    for (int i = 0; i < finishedStrokes; ++i)
        writeFinishedStroke(scene, i);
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
    return PenStrokeBench::run(argc, argv, "tapering stroke", PenWidth, writeStroke);
}
