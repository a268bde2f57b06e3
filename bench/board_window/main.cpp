// The board window's start-up as the shell drives it: 30 cycles of
// ShowBoard, LoadFile(""), the first painted frame of the board view and
// CloseBoard. Prints the median time from ShowBoard to that frame and the
// resident memory after cycles 5 and 30, with its growth.
// Run under the X server the board runs on (1920 x 1080).
#include "BoardBenchMeasures.h"
#include "RaduvadiDuvodInterface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsView>
#include <QPluginLoader>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Cycles = 30;
constexpr int EarlyCycle = 5;

// Notes the first paint of any board view's viewport.
class FirstFrame : public BoardBenchMeasures::PaintWatch
{
public:
    void watch()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (QGraphicsView *view : top->findChildren<QGraphicsView *>())
                view->viewport()->installEventFilter(this);
    }
};

} // namespace

using BoardBenchMeasures::median;
using BoardBenchMeasures::residentMegabytes;

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libOskel.so"));
    auto *board = qobject_cast<RaduvadiDuvodInterface *>(loader.instance());
    if (!board) {
        std::fprintf(stderr, "libOskel.so: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    board->Init(QGuiApplication::primaryScreen()->geometry());

    std::vector<double> firstFrameMs;
    double earlyMb = 0;
    double lateMb = 0;
    for (int cycle = 1; cycle <= Cycles; ++cycle) {
        FirstFrame frame;
        QElapsedTimer clock;
        clock.start();
        board->ShowBoard();
        board->LoadFile(QString());
        frame.watch();
        while (!frame.painted && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        firstFrameMs.push_back(clock.nsecsElapsed() / 1e6);
        board->CloseBoard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (cycle == EarlyCycle)
            earlyMb = residentMegabytes();
        if (cycle == Cycles)
            lateMb = residentMegabytes();
    }
    std::printf("board window start-up, %d cycles\n", Cycles);
    std::printf("  first frame: median %.1f ms (first cycle %.1f ms)\n", median(firstFrameMs), firstFrameMs.front());
    std::printf("  resident after cycle %d: %.1f MB, after cycle %d: %.1f MB, growth %.1f %%\n", EarlyCycle, earlyMb,
                Cycles, lateMb, (lateMb - earlyMb) / earlyMb * 100);
    return 0;
}
