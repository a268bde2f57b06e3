// The board scene's page-wide steps on the pen benchmark's page of 2,000
// strokes: clearing the pen drawing, undoing and redoing that, and switching
// to an empty page and back. Each step runs five times; prints the median
// and the slowest time of each.
#include "PenBenchPage.h"
#include "SceneRecordApplier.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Strokes = 2000;
constexpr int Rounds = 5;

// Times one step; the event loop then catches up, as it does between two
// actions of the teacher (the graphics scene polishes new items there).
double timeMs(std::function<void()> const &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    const double ms = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);

    std::vector<std::unique_ptr<PPTEditSliderData>> pages;
    for (const char *id : {"strokes", "empty"}) {
        pages.push_back(std::make_unique<PPTEditSliderData>());
        pages.back()->id = id;
        pages.back()->width = 1920;
        pages.back()->height = 1080;
    }
    MyScene scene;
    scene.setSceneRect(0, 0, 1920, 1080);
    RecordManager::GetInstance()->scene = &scene;
    SceneApplier applier(scene, pages);
    scene.toggleScene(pages[0].get());
    for (int i = 0; i < Strokes; ++i)
        PenBenchPage::writeFinishedStroke(scene, i);
    const int pieces = scene.items().size();
    QCoreApplication::processEvents();

    std::map<std::string, std::vector<double>> times;
    RecordManager *records = RecordManager::GetInstance();
    for (int round = 0; round < Rounds; ++round) {
        times["clearPenDraw"].push_back(timeMs([&] { scene.clearPenDraw(); }));
        times["undo"].push_back(timeMs([&] { records->UndoOnceRecord(applier); }));
        times["redo"].push_back(timeMs([&] { records->RedoOnceRecord(applier); }));
        records->UndoOnceRecord(applier);
        QCoreApplication::processEvents();
        times["switch away"].push_back(timeMs([&] { scene.toggleScene(pages[1].get()); }));
        times["switch back"].push_back(timeMs([&] { scene.toggleScene(pages[0].get()); }));
    }

    std::printf("board scene, %d strokes, %d pieces shown, %d rounds (ms: median, slowest)\n", Strokes, pieces, Rounds);
    for (const char *step : {"clearPenDraw", "undo", "redo", "switch away", "switch back"}) {
        std::vector<double> &samples = times[step];
        std::sort(samples.begin(), samples.end());
        std::printf("  %-13s %8.1f %8.1f\n", step, samples[samples.size() / 2], samples.back());
    }
    RecordManager::ReleaseInstance();
    return 0;
}
