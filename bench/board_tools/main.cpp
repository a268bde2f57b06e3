// Cost of resizing a teaching tool, which repaints the whole scene at every
// step: a protractor and a 30°-60°-90° set square are each dragged by their
// resize icon over 200 steps, on an empty page and on the pen benchmark's
// page of 2,000 finished strokes. A step is the tool's move handling, the
// scene's queued update and the view's repaint. Prints the median and the
// slowest step of each run and the ratio of the medians (full / empty). Run
// on a 1920 x 1080 screen (xvfb-run -s "-screen 0 1920x1080x24").
#include "PenBenchPage.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyScene.h"
#include "tools/CustomItem_LiangJiaoQi.h"
#include "tools/CustomItem_ZhiJiao.h"
#include "tools/TeachingToolMaker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Strokes = 2000;
constexpr int Steps = 200;

struct Times
{
    double median;
    double slowest;
};

// Drags the resize icon at `icon` (item coordinates) up and down in steps.
Times resize(QGraphicsView &view, FlatTeachingTool *tool, QPointF icon)
{
    tool->pressEvent(icon, tool->mapToScene(icon));
    std::vector<double> times;
    for (int i = 1; i <= Steps; ++i) {
        // Up to 150 px and back, so the tool grows and shrinks.
        const int travel = i <= Steps / 2 ? i * 3 : (Steps - i) * 3;
        const QPointF pos = icon - QPointF(0, travel);
        QElapsedTimer timer;
        timer.start();
        tool->moveEvent(pos, tool->mapToScene(pos));
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    tool->releaseEvent(icon, tool->mapToScene(icon));
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

struct Run
{
    Times protractor;
    Times setSquare;
};

Run run(int strokes)
{
    PPTEditSliderData page;
    page.id = QStringLiteral("page");
    page.width = 1920;
    page.height = 1080;
    MyScene scene;
    scene.setSceneRect(0, 0, 1920, 1080);
    scene.toggleScene(&page);
    for (int i = 0; i < strokes; ++i)
        PenBenchPage::writeFinishedStroke(scene, i);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 1920, 1080);
    view.show();
    QElapsedTimer wait;
    wait.start();
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    scene.addChiGuiItem(3);
    scene.addChiGuiItem(1);
    CustomItem_LiangJiaoQi *protractor = nullptr;
    CustomItem_ZhiJiao *square = nullptr;
    for (QGraphicsItem *item : scene.items()) {
        if (!protractor)
            protractor = dynamic_cast<CustomItem_LiangJiaoQi *>(item);
        if (!square)
            square = dynamic_cast<CustomItem_ZhiJiao *>(item);
    }
    view.viewport()->repaint();
    QCoreApplication::processEvents();
    // The resize icons of a new protractor and a new set square.
    Run result;
    result.protractor = resize(view, protractor, QPointF(300, 180));
    result.setSquare = resize(view, square, QPointF(171, 170));
    view.hide();
    scene.ClearAll();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    TeachingToolMaker::install();

    const Run empty = run(0);
    const Run full = run(Strokes);
    std::printf("%d resize steps, each with the view's repaint (ms: median, slowest)\n", Steps);
    std::printf("  protractor  empty page  %7.2f %7.2f\n", empty.protractor.median, empty.protractor.slowest);
    std::printf("  protractor  %d strokes %7.2f %7.2f  ratio %.2f\n", Strokes, full.protractor.median,
                full.protractor.slowest, full.protractor.median / empty.protractor.median);
    std::printf("  set square  empty page  %7.2f %7.2f\n", empty.setSquare.median, empty.setSquare.slowest);
    std::printf("  set square  %d strokes %7.2f %7.2f  ratio %.2f\n", Strokes, full.setSquare.median,
                full.setSquare.slowest, full.setSquare.median / empty.setSquare.median);
    return 0;
}
