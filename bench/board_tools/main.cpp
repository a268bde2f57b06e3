// The teacher resizing a teaching tool on the board: the board window
// (MainPlayWindow with its view as the board makes it) full screen on an X
// server of the benchmark's own (1920 x 1080), a protractor and a 30°-60°-90°
// set square picked in the teaching-tool chooser and each dragged by its
// resize icon with the mouse, through XTest, in 200 steps of 3 px up to
// 300 px and back, on an empty page and on the pen benchmark's page of 2,000 finished
// strokes. A step is the time from the pointer move to the end of the board
// view's repaint that it causes (wall clock, and the process's CPU time).
// Prints the median and the slowest step of each run and the ratio of the
// medians (full / empty). Given a PNG path, it keeps the screen with the
// protractor at its largest on the full page there.
//
//   build/bench/bench_board_tools [finished strokes, default 2000] [steps, default 200] [screenshot.png]
#include "BoardBenchMeasures.h"
#include "DesignSize.h"
#include "GlobalModule.h"
#include "PenBenchPage.h"
#include "ShownBoard.h"
#include "XSession.h"

#include "canvas/GraphicsItemTypes.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "tools/CustomItem_LiangJiaoQi.h"
#include "tools/CustomItem_ZhiJiao.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using BoardBenchMeasures::median;
using BoardBenchMeasures::processCpuNs;

namespace {

constexpr int DefaultStrokes = 2000;
constexpr int DefaultSteps = 200;
constexpr int StepPixels = 3; // the pointer's travel per step, up and then down
constexpr int PaintWaitMs = 1000;
constexpr int ProtractorIndex = 3;
constexpr int SetSquareIndex = 1;
// The resize icons of a new protractor and a new set square, in item coordinates.
const QPointF ProtractorIcon(300, 180);
const QPointF SetSquareIcon(171, 170);

struct Times
{
    double medianMs = 0;
    double slowestMs = 0;
    double medianCpuMs = 0;
    int unpainted = 0;
};

class ToolResizeBench
{
public:
    ToolResizeBench(XSession &x, MainPlayWindow &window)
        : m_x(x)
        , m_window(window)
    {
        window.view()->viewport()->installEventFilter(&m_watch);
    }

    // Places the tool as the teacher picks it, drags its
    // resize icon and takes it off the page again.
    Times resize(int toolIndex, QPointF icon, int steps, QString const &screenshot = QString())
    {
        FlatTeachingTool *tool = place(toolIndex);
        if (!tool) {
            std::fprintf(stderr, "tool %d was not placed\n", toolIndex);
            std::exit(1);
        }
        const QPoint start = screenPoint(tool->mapToScene(icon));
        m_x.moveTo(start);
        waitForPaint();
        m_x.button(true);
        waitUntil([tool] { return tool->isPressed(); });
        if (!onResizeIcon(tool)) {
            std::fprintf(stderr, "the press at %d,%d did not take tool %d's resize icon\n", start.x(), start.y(),
                         toolIndex);
            std::exit(1);
        }
        Times times;
        std::vector<double> wall;
        std::vector<double> cpu;
        for (int i = 1; i <= steps; ++i) {
            const int travel = StepPixels * (i <= steps / 2 ? i : steps - i);
            QElapsedTimer clock;
            clock.start();
            const qint64 cpuStart = processCpuNs();
            m_x.moveTo(start - QPoint(0, travel));
            if (!waitForPaint())
                ++times.unpainted;
            wall.push_back(clock.nsecsElapsed() / 1e6);
            cpu.push_back((processCpuNs() - cpuStart) / 1e6);
            if (i == steps / 2 && !screenshot.isEmpty() && !m_x.grab().save(screenshot))
                std::fprintf(stderr, "the screenshot could not be written to %s\n", qPrintable(screenshot));
        }
        m_x.button(false);
        waitUntil([tool] { return !tool->isPressed(); });
        m_window.scene()->removeNewItem(tool, false);
        delete tool;
        QCoreApplication::processEvents();
        times.medianMs = median(wall);
        times.slowestMs = *std::max_element(wall.begin(), wall.end());
        times.medianCpuMs = median(cpu);
        return times;
    }

private:
    // Opens the teaching-tool chooser as the more-tools panel does and
    // clicks the tool's cell; the chooser closes and the tool is on the page.
    FlatTeachingTool *place(int index)
    {
        emit m_window.moreToolsPanel()->signal_Ruler();
        QuickPanel *chooser = m_window.rulerPanel();
        QQuickItem *cell = nullptr;
        waitUntil([&] {
            cell = chooser->isVisible() ? quickItem(chooser->rootObject(), QStringLiteral("rulerTool%1").arg(index))
                                        : nullptr;
            return cell != nullptr;
        });
        if (!cell)
            return nullptr;
        waitForPaint();
        const QPointF centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        m_x.click(chooser->mapToGlobal(centre.toPoint()));
        FlatTeachingTool *tool = nullptr;
        waitUntil([&] {
            tool = toolOnPage();
            return tool && !chooser->isVisible();
        });
        // The tool lays out its icons when it is first painted.
        waitForPaint();
        return tool;
    }

    FlatTeachingTool *toolOnPage() const
    {
        for (QGraphicsItem *item : m_window.scene()->items()) {
            if (item->type() == BoardItemType::TeachingTool && !item->parentItem())
                return dynamic_cast<FlatTeachingTool *>(item);
        }
        return nullptr;
    }

    static QQuickItem *quickItem(QQuickItem *under, QString const &name)
    {
        if (!under)
            return nullptr;
        for (QQuickItem *child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = quickItem(child, name))
                return found;
        }
        return nullptr;
    }

    static bool onResizeIcon(FlatTeachingTool *tool)
    {
        if (auto *protractor = dynamic_cast<CustomItem_LiangJiaoQi *>(tool))
            return protractor->hitArea() == CustomItem_LiangJiaoQi::HitResize;
        if (auto *square = dynamic_cast<SetSquareItem *>(tool))
            return square->hitFlags() == SetSquareItem::HitStretch;
        return false;
    }

    QPoint screenPoint(QPointF scenePos) const
    {
        MyGraphicsView *view = m_window.view();
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
    }

    // Handles events until the board view has painted; the paint and the
    // window's flush have ended when processEvents returns.
    bool waitForPaint()
    {
        m_watch.painted = false;
        return waitUntil([this] { return m_watch.painted; });
    }

    template <typename Done> bool waitUntil(Done done)
    {
        QElapsedTimer waiting;
        waiting.start();
        while (!done() && waiting.elapsed() < PaintWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        return done();
    }

    XSession &m_x;
    MainPlayWindow &m_window;
    BoardBenchMeasures::PaintWatch m_watch;
};

struct PageRun
{
    Times protractor;
    Times setSquare;
};

void print(char const *tool, char const *page, Times const &t)
{
    std::printf("  %-11s %-14s %8.2f %8.2f %8.2f", tool, page, t.medianMs, t.slowestMs, t.medianCpuMs);
    if (t.unpainted > 0)
        std::printf("  (%d steps painted nothing within %d ms)", t.unpainted, PaintWaitMs);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    const int strokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultStrokes;
    const int steps = argc > 2 ? std::max(2, std::atoi(argv[2])) : DefaultSteps;
    XSession x;
    if (!x.start()) {
        std::fprintf(stderr, "no X server of the benchmark's own could be started\n");
        return 1;
    }
    // A throw-away home: the board keeps its folders there.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.path().toLocal8Bit());
    for (char const *folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(folder, home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    qputenv("DISPLAY", x.displayName().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    BoardTestSupport::useDesignSize();
    BoardTestSupport::registerGlobalModule();

    MainPlayWindow window;
    if (!BoardTestSupport::showFullScreenBoard(window))
        return 1;
    ToolResizeBench bench(x, window);
    PageRun empty;
    empty.protractor = bench.resize(ProtractorIndex, ProtractorIcon, steps);
    empty.setSquare = bench.resize(SetSquareIndex, SetSquareIcon, steps);
    for (int i = 0; i < strokes; ++i)
        PenBenchPage::writeFinishedStroke(*window.scene(), i);
    QCoreApplication::processEvents();
    PageRun full;
    full.protractor =
        bench.resize(ProtractorIndex, ProtractorIcon, steps, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    full.setSquare = bench.resize(SetSquareIndex, SetSquareIcon, steps);

    char fullPage[32];
    std::snprintf(fullPage, sizeof fullPage, "%d strokes", strokes);
    std::printf("resize of a teaching tool through the board window, %d steps (ms: median, slowest, median CPU)\n",
                steps);
    print("protractor", "empty page", empty.protractor);
    print("protractor", fullPage, full.protractor);
    print("set square", "empty page", empty.setSquare);
    print("set square", fullPage, full.setSquare);
    std::printf("  ratio full / empty: protractor %.2f, set square %.2f (goal: median at most 16 ms)\n",
                full.protractor.medianMs / empty.protractor.medianMs,
                full.setSquare.medianMs / empty.setSquare.medianMs);
    return 0;
}
