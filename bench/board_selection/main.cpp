// Live steps of the selection frame around the pen benchmark's page: the
// frame holds every piece of 20, 200 and 2,000 finished strokes and is
// dragged inside (move), by its bottom-right corner (scale) and by its
// rotate handle (rotate). Prints the median cost per live step and per
// selected stroke.
#include "PenBenchPage.h"
#include "PenStrokeBench.h"
#include "TestBoardScene.h"
#include "selection/MultiSelectedRectItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int Steps = 60;

// Median milliseconds of the live steps from `press` along `step(i)`.
double gesture(MultiSelectedRectItem &frame, QPointF press, const std::function<QPointF(int)> &step)
{
    std::vector<qint64> costs;
    QElapsedTimer timer;
    frame.pressEvent(press);
    for (int i = 1; i <= Steps; ++i) {
        const QPointF point = step(i);
        timer.start();
        frame.moveEvent(point);
        costs.push_back(timer.nsecsElapsed());
    }
    frame.releaseEvent(step(Steps));
    return PenStrokeBench::median(costs) / 1000.0;
}

void measure(int strokes)
{
    TestBoardScene scene;
    for (int i = 0; i < strokes; ++i)
        PenBenchPage::writeFinishedStroke(scene, i);
    QList<BaseGraphicsItem *> pieces;
    for (BaseGraphicsItem *item : qAsConst(scene.registered)) {
        if (item->type() == BoardItemType::PenPath)
            pieces.append(item);
    }
    auto *frame = new MultiSelectedRectItem;
    scene.addItem(frame);
    frame->setSelectItem(pieces);

    const QPointF centre = frame->frameRect().center();
    const double move = gesture(*frame, centre, [centre](int i) { return centre + QPointF(i * 2, i); });
    const QPointF corner = frame->frameRect().bottomRight();
    const double scale = gesture(*frame, corner, [corner](int i) { return corner + QPointF(i * 3, i * 2); });
    const QPointF handle = frame->rotatePoint();
    const QPointF middle = frame->frameRect().center();
    const double reach = middle.y() - handle.y();
    const double rotate = gesture(*frame, handle, [middle, reach](int i) {
        const double angle = qDegreesToRadians(i * 1.5);
        return middle + QPointF(reach * std::sin(angle), -reach * std::cos(angle));
    });
    std::printf("%5d strokes (%5d pieces): move %8.2f ms  scale %8.2f ms  rotate %8.2f ms per step\n", strokes,
                int(pieces.size()), move, scale, rotate);
    std::printf("%25s per stroke: move %8.4f ms  scale %8.4f ms  rotate %8.4f ms\n", "", move / strokes,
                scale / strokes, rotate / strokes);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    std::printf("selection frame, live steps (median of %d)\n", Steps);
    // Optional: bench_board_selection [stroke counts...]
    QList<int> counts = {20, 200, 2000};
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            counts.append(std::max(1, atoi(argv[i])));
    }
    for (int strokes : qAsConst(counts))
        measure(strokes);
    return 0;
}
