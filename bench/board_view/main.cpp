// The board view in select mode on the pen benchmark's page of 2,000
// strokes, shown full screen: a press on empty board (the view's three hit
// tests and the band's start) and the release of a band that touches 200
// strokes (gathering the whole strokes, the selection frame and its tool
// bar). Each runs several times; prints the median and the slowest time,
// and those of one lookup under the hit circle, which a press makes once for
// its three hit tests.
// Run under an X server of 1920 x 1080.
#include "PenBenchPage.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Strokes = 2000;
constexpr int BandStrokes = 200;
constexpr int Presses = 40;
constexpr int Releases = 9;

void send(MyGraphicsView &view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

double timeMs(std::function<void()> const &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    const double ms = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    return ms;
}

// The strokes that have a piece under the rectangle.
int strokesUnder(MyScene &scene, QRect const &rect)
{
    QSet<PenPathGroupItem *> strokes;
    for (QGraphicsItem *item : scene.items(rect, Qt::IntersectsItemShape)) {
        if (auto *piece = dynamic_cast<PenPathItem *>(item))
            strokes.insert(piece->groupItem);
    }
    return strokes.size();
}

// A band from an empty spot that touches about 200 strokes.
QRect findBand(MyGraphicsView &view, MyScene &scene)
{
    for (int y = 5; y < 1000; y += 7) {
        for (int x = 5; x < 1800; x += 7) {
            if (view.IsPressInItem(x, y) || view.IsPressInChiGuiItem(x, y))
                continue;
            for (int side = 20; x + side < 1920 && y + side < 1080; side += 4) {
                const QRect band(x, y, side, side);
                if (strokesUnder(scene, band) >= BandStrokes)
                    return band;
            }
        }
    }
    return QRect();
}

// With a goal (ms) above 0, says whether the median meets it.
void report(char const *step, std::vector<double> samples, double goal)
{
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    std::printf("  %-14s %8.2f %8.2f", step, median, samples.back());
    if (goal > 0)
        std::printf("   goal %.0f ms: %s", goal, median <= goal ? "met" : "missed");
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);

    PPTEditSliderData page;
    page.id = QStringLiteral("strokes");
    page.width = 1920;
    page.height = 1080;
    MyScene scene;
    RecordManager::GetInstance()->scene = &scene;
    scene.toggleScene(&page);
    for (int i = 0; i < Strokes; ++i)
        PenBenchPage::writeFinishedStroke(scene, i);
    MyGraphicsView view;
    view.setScene(&scene);
    view.setSceneData(&scene);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 1920, 1080);
    view.show();
    QApplication::processEvents();
    view.Init();
    view.viewport()->repaint();
    const int pieces = scene.items().size();

    // Presses on empty board, spread over the page.
    std::vector<QPoint> empty;
    for (int y = 3; y < 1080 && int(empty.size()) < Presses; y += 53) {
        for (int x = 3; x < 1920 && int(empty.size()) < Presses; x += 97) {
            if (!view.IsPressInItem(x, y))
                empty.push_back(QPoint(x, y));
        }
    }
    std::vector<double> presses;
    for (QPoint at : empty) {
        presses.push_back(timeMs([&] { send(view, QEvent::MouseButtonPress, at); }));
        send(view, QEvent::MouseButtonRelease, at);
        QCoreApplication::processEvents();
    }

    // One of the three tests alone: the lookup under the hit circle.
    std::vector<double> lookups;
    for (QPoint at : empty)
        lookups.push_back(timeMs([&] { view.IsPressInItem(at.x(), at.y()); }));

    const QRect band = findBand(view, scene);
    if (band.isNull()) {
        std::printf("no band of %d strokes found\n", BandStrokes);
        return 1;
    }
    const int bandStrokes = strokesUnder(scene, band);
    std::vector<double> releases;
    int selected = 0;
    for (int round = 0; round < Releases; ++round) {
        send(view, QEvent::MouseButtonPress, band.topLeft());
        send(view, QEvent::MouseMove, band.center());
        send(view, QEvent::MouseMove, band.bottomRight());
        releases.push_back(timeMs([&] { send(view, QEvent::MouseButtonRelease, band.bottomRight()); }));
        selected = scene.selectRectItem() ? scene.selectRectItem()->selectedItems().size() : 0;
        // The frame of 200 whole strokes covers the page: no click reaches
        // empty board, so the selection is dropped as a page switch drops it.
        scene.onSelectItemChanged({});
        QCoreApplication::processEvents();
    }

    std::printf("board view, select mode, %d strokes, %d items in the scene (ms: median, slowest)\n", Strokes, pieces);
    std::printf("  band %dx%d over %d strokes selects %d pieces\n", band.width(), band.height(), bandStrokes, selected);
    report("press", presses, 8);
    report("one lookup", lookups, 0);
    report("band release", releases, 50);
    view.StartSelect();
    RecordManager::ReleaseInstance();
    return 0;
}
