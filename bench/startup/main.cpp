// The program's start as the teacher meets it: from the command to the blank
// board on screen. Runs the command (by default scripts/run.sh of this source
// tree) a number of times (3 by default) and prints for each run the seconds
// until the screen shows the blank page (#343d45 at the centre) with the
// central tool bar's white beside it, the CPU time the command used until
// then (its finished children included), and its resident memory then and
// two seconds later; then the medians. A window that merely exists does not
// count: only its pixels on screen do.
// Run it under the X server the board runs on (1920 x 1080), nothing else on
// screen, after a first run.sh has built everything (the goal is for a start
// with nothing to build):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup [runs] [command...]
#include "ProcessMeasures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr double GoalSeconds = 0.5;
constexpr double GoalMegabytes = 120.0;
constexpr int WaitLimitMs = 20000;
constexpr unsigned long PageColour = 0x343d45;
constexpr unsigned long ToolBarWhite = 0xffffff;
// Design-size spots: the page's centre and the central tool bar's white frame.
const QPoint PageSpot(960, 300);
const QPoint ToolBarSpot(1190, 1020);

struct Run
{
    double seconds = -1;
    double cpuSeconds = -1;
    double megabytesShown = -1;
    double megabytesLater = -1;
};

unsigned long pixelAt(Display *display, const QPoint &spot)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), spot.x(), spot.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

Run measure(Display *display, const QString &program, const QStringList &arguments)
{
    Run run;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return run;
    }
    const qint64 pid = process.processId();
    while (clock.elapsed() < WaitLimitMs && process.state() == QProcess::Running) {
        if (pixelAt(display, PageSpot) == PageColour && pixelAt(display, ToolBarSpot) == ToolBarWhite) {
            run.seconds = clock.nsecsElapsed() / 1e9;
            run.cpuSeconds = BenchSupport::cpuSeconds(pid, BenchSupport::ChildTime::Counted);
            run.megabytesShown = BenchSupport::residentMegabytes(pid);
            break;
        }
        QThread::msleep(3);
    }
    QThread::sleep(2);
    run.megabytesLater = BenchSupport::residentMegabytes(pid);
    ::kill(pid_t(pid), SIGTERM);
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const int runs = arguments.isEmpty() ? 3 : qMax(1, arguments.takeFirst().toInt());
    const QString program =
        arguments.isEmpty() ? QStringLiteral(TAVLO_SOURCE_DIR "/scripts/run.sh") : arguments.takeFirst();

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Screen *screen = DefaultScreenOfDisplay(display);
    if (WidthOfScreen(screen) != 1920 || HeightOfScreen(screen) != 1080)
        std::fprintf(stderr, "the screen is %dx%d, not the 1920x1080 this looks at\n", WidthOfScreen(screen),
                     HeightOfScreen(screen));

    std::vector<double> seconds, cpu, shown, later;
    for (int i = 1; i <= runs; ++i) {
        const Run run = measure(display, program, arguments);
        std::printf("run %d: board on screen after %.3f s, CPU %.2f s, resident %.1f MB then, %.1f MB 2 s later\n", i,
                    run.seconds, run.cpuSeconds, run.megabytesShown, run.megabytesLater);
        std::fflush(stdout);
        if (run.seconds < 0) {
            std::fprintf(stderr, "the board did not show within %d s\n", WaitLimitMs / 1000);
            XCloseDisplay(display);
            return 1;
        }
        seconds.push_back(run.seconds);
        cpu.push_back(run.cpuSeconds);
        shown.push_back(run.megabytesShown);
        later.push_back(run.megabytesLater);
    }
    XCloseDisplay(display);
    std::printf("median: %.3f s (goal under %.1f s), CPU %.2f s, %.1f MB (goal under %.0f MB), %.1f MB 2 s later\n",
                median(seconds), GoalSeconds, median(cpu), median(shown), GoalMegabytes, median(later));
    return 0;
}
