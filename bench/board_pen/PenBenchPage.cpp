/*
 * Builds finished pen strokes for a benchmark scene: each gets its style, scene and z value, then
 * its positions one by one, and is registered together with its pieces.
 */
#include "PenBenchPage.h"

#include "PenStrokeBench.h"
#include "canvas/BoardSceneInterface.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"

namespace PenBenchPage {

using PenStrokeBench::handwriting;

DrawPenStyle pen()
{
    DrawPenStyle style;
    style.width = PenWidth;
    style.color = Qt::black;
    return style;
}

void writeFinishedStroke(BoardSceneInterface &scene, int index)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(pen());
    stroke->setScene(&scene);
    stroke->setZValue(scene.getNewZValue());
    // Spreads the strokes along the curve, with starts below 9000: index 100 gives 9700, so 700.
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

} // namespace PenBenchPage
