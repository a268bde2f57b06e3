// Cost of one pen position on a nested-board stroke: a handwriting curve of
// 10,000 positions, written on an empty page and on a page that already holds
// 2,000 finished strokes. Prints the median cost per position for both pages,
// their ratio, and the median cost around the 100th and the 10,000th position.
#include "MyScene.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "RecordManager.h"
#include "SceneData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
int StrokePositions = 10000;
int FinishedStrokes = 2000;
constexpr int FinishedStrokePositions = 60;
constexpr int PenWidth = 5;
constexpr int PageWidth = 1920;
constexpr int PageHeight = 1080;

// Cursive-like writing: small loops drifting to the right, line after line,
// in whole pixels as the pen operation delivers positions.
QPointF handwriting(int i, double lineOffset = 0)
{
    const double t = i * 0.12;
    const double x = std::fmod(40 + i * 0.9 + 18 * std::sin(t * 1.7), 1800.0) + 40;
    const int line = int((40 + i * 0.9) / 1800.0);
    const double y = 120 + (line * 90 + lineOffset) + 28 * std::sin(t) + 10 * std::cos(t * 2.3);
    return QPointF(qRound(x), qRound(std::fmod(y, 1000.0)));
}

// A stroke written point by point, as the pen operation grows it.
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
    const int start = (index * 97) % 9000;
    PenGroupItem *stroke = startStroke(scene, handwriting(start, index % 11));
    for (int i = 1; i < FinishedStrokePositions; ++i)
        stroke->addPnt(handwriting(start + i, index % 11));
    scene.addPenItems(stroke->getPenPathItemList(), false, false);
}

double median(std::vector<qint64> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2] / 1000.0;
}

struct Run
{
    std::vector<qint64> costs; // nanoseconds per position
    int sceneItems = 0;
};

Run writeStroke(int finishedStrokes)
{
    MyScene scene;
    scene.setSceneRect(0, 0, PageWidth, PageHeight);
    auto page = std::make_unique<SceneData>(0, PageWidth, PageHeight);
    scene.setSceneData(page.get());
    for (int i = 0; i < finishedStrokes; ++i)
        writeFinishedStroke(scene, i);
    Run run;
    run.sceneItems = scene.items().size();

    QElapsedTimer timer;
    run.costs.reserve(StrokePositions);
    timer.start();
    PenGroupItem *stroke = startStroke(scene, handwriting(0));
    run.costs.push_back(timer.nsecsElapsed());
    for (int i = 1; i < StrokePositions; ++i) {
        const QPointF position = handwriting(i);
        timer.restart();
        stroke->addPnt(position);
        run.costs.push_back(timer.nsecsElapsed());
    }
    scene.addPenItems(stroke->getPenPathItemList(), false, false);
    // The page owns the strokes: the scene lets go of it before it dies.
    scene.setSceneData(nullptr);
    return run;
}

std::vector<qint64> around(const std::vector<qint64> &costs, int position, int spread)
{
    const int from = std::max(0, position - spread);
    const int to = std::min(int(costs.size()), position + spread);
    return std::vector<qint64>(costs.begin() + from, costs.begin() + to);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    // Optional: bench_nested_pen [positions [finished strokes]]
    if (argc > 1)
        StrokePositions = std::max(200, atoi(argv[1]));
    if (argc > 2)
        FinishedStrokes = std::max(0, atoi(argv[2]));

    const Run empty = writeStroke(0);
    const Run full = writeStroke(FinishedStrokes);

    const double emptyMedian = median(empty.costs);
    const double fullMedian = median(full.costs);
    std::printf("nested tapering stroke, %d positions, width %d\n", StrokePositions, PenWidth);
    std::printf("  empty page:               median %.1f us per position\n", emptyMedian);
    std::printf("  %d finished strokes (%d scene items): median %.1f us per position\n", FinishedStrokes,
                full.sceneItems, fullMedian);
    std::printf("  ratio full / empty: %.2f\n", fullMedian / emptyMedian);
    for (const Run *run : {&empty, &full}) {
        std::printf("  %s: around position 100 %.1f us, around position %d %.1f us\n",
                    run == &empty ? "empty page" : "full page ", median(around(run->costs, 100, 50)), StrokePositions,
                    median(around(run->costs, StrokePositions - 50, 50)));
    }
    return 0;
}
