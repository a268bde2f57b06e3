// The pen through the real program, as a teacher meets it: starts
// <bin>/tavlo2 under an X server of its own (1920 x 1080) with a throw-away
// home, waits for the board's pixels, picks the pen with a click on the
// bottom bar's pen button and writes strokes through XTest: sine waves of 40
// points, one move every 5 ms, 20 ms between strokes, placed at random (fixed
// seed) inside 360,140 - 1560,940. For every batch of 100 strokes it notes the
// CPU time (utime + stime) the program and the X server spent per point; it
// prints the batches that start on an empty page, at 1,000 and at 2,000
// strokes, the growth from the first to the last and the X server's over the
// same batches (whose work per point does not grow with the page, so it tells
// whether the machine's pace held), the resident memory at start (3 s after
// the board showed) and after 2,000 strokes,
// the time from exec to the board on screen, and how many pixels the strokes
// changed.
//
//   build/bench/bench_pen_through_x [--flow] [--video | --video-playing] <bin folder> [strokes, default 2100]
//                                   [screenshot.png]
//   build/bench/bench_pen_through_x --stretched-ruler <bin folder> <screenshot folder>
//
// With --flow, before every batch the teacher's other actions go through the
// bottom bar between the strokes: a band selection over the ink and a select
// click on the empty board, a page switch and back (the first time a page is
// added), an erase, an undo and a redo, the page panel opened and closed, the
// compass opened, moved and closed; then the pen again. Their own CPU time is
// not counted. Every batch also prints how many of the program's paints
// while the pen wrote the settled page served and how many fell back to
// painting the page's items.
//
// With --video, before the pen is chosen, a video (Motion-JPEG, 10 frames a
// second of a changing colour with a square going round, made here) is added
// through the more-tools panel's media entry and its file dialog: it stands
// in the middle of the page, under most of the strokes, showing its first
// frame; with --video-playing it is played from a click on its face and
// plays all through the strokes.
//
// With --stretched-ruler it walks one flow instead of the batches: the
// ruler opened from the more-tools panel, the pen chosen, one stroke away
// from the ruler, the ruler stretched by its icon 300 px to the right, a
// slow zig-zag across the new part, and one more stroke away from it. It
// prints how many of the pen's paints the settled page served and how many
// fell back for each stroke, and how many pixels of a row across the new
// part show the page instead of the ruler while the pen is down and after it
// lifts. The screen goes into the folder with the ruler opened, stretched,
// with the pen down and after the lift (ruler-opened.png,
// ruler-stretched.png, ruler-writing.png, ruler-written.png). Exits with 1
// when the page shows through the ruler.
//
// Run it for two binary folders, or with and without --flow, side by side
// to compare them. With
// TAVLO_BENCH_PERF=<file> set, perf records the program's profile (with call
// graphs) over the last batch of strokes into that file.
#include "MediaFixtures.h"
#include "ProcessMeasures.h"
#include "XSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int DefaultStrokes = 2100;
constexpr int BatchStrokes = 100;
constexpr int PointsPerStroke = 40;
constexpr long MoveNs = 5'000'000;
constexpr long BetweenStrokesNs = 20'000'000;
constexpr unsigned Seed = 45;
const QRect WritingArea(QPoint(360, 140), QPoint(1560, 940));
constexpr int WaveLength = 160; // x extent of a stroke
constexpr int WaveHeight = 40;  // peak to peak
constexpr int BoardWaitMs = 30000;
constexpr unsigned long SettleAfterStartMs = 3000;
// The board on screen: the blank page's colour at its centre and the bottom
// bar's white (design-size spots).
constexpr unsigned long PageColour = 0x343d45;
constexpr unsigned long BarWhite = 0xffffff;
const QPoint PageSpot(960, 300);
const QPoint BarSpot(1190, 1020);
// The bottom bar's buttons, the more-tools panel's ruler entry and the
// ruler dialog's compass; the compass's move and close buttons where it
// comes up.
const QPoint PenButton(810, 1020);
const QPoint SelectButton(752, 1030);
const QPoint EraserButton(904, 1030);
const QPoint UndoButton(997, 1030);
const QPoint RedoButton(1074, 1030);
const QPoint MoreButton(1168, 1030);
const QPoint AddPageButton(1647, 1030);
const QPoint PreviousPageButton(1725, 1030);
const QPoint NextPageButton(1877, 1030);
const QPoint PagePanelButton(1801, 1030);
const QPoint RulerEntry(1030, 907);
const QPoint StraightRulerEntry(1049, 858);
const QPoint CompassEntry(1131, 932);
const QPoint CompassMove(1149, 629);
const QPoint CompassMoved(1000, 560);
const QPoint CompassClose(1000, 460);
// The more-tools panel's media entry, and the middle of the video's face
// (its play button) once the video stands in the middle of the page.
const QPoint MediaEntry(1030, 793);
const QPoint VideoPlayButton(960, 540);
constexpr int VideoSeconds = 180;
constexpr int VideoFramesPerSecond = 10;
constexpr unsigned long VideoLoadMs = 4000;
// A settle after each click of the flow, for panels and pages to come up.
constexpr unsigned long FlowSettleMs = 400;
// The straight ruler: its stretch icon from the right end and the top of
// its scale (design pixels, which are the screen's here), how far the flow
// stretches it, and a row across the part it gains.
const QPoint StretchIconFromEnd(-35, 75);
constexpr int RulerStretch = 300;
constexpr int RowBelowScale = 85;
constexpr unsigned long SlowMoveMs = 15;
// The file the program writes its paint tally to.
constexpr const char *TallyVariable = "TAVLO_PAINT_TALLY";

void sleepUntil(timespec &deadline, long addNs)
{
    deadline.tv_nsec += addNs;
    while (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_nsec -= 1'000'000'000;
        ++deadline.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
}

// Waits until the process spends no CPU for a while (it has caught up with
// the input).
void waitIdle(qint64 pid)
{
    double last = BenchSupport::cpuSeconds(pid);
    for (int i = 0; i < 100; ++i) {
        QThread::msleep(300);
        const double now = BenchSupport::cpuSeconds(pid);
        if (now - last < 0.011)
            return;
        last = now;
    }
}

QProcessEnvironment throwAwayHome(const QString &root, const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList folders{"home", "config", "cache", "data", "runtime", "tmp"};
    for (const QString &folder : folders)
        QDir(root).mkpath(folder);
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("HOME", root + "/home");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_CACHE_HOME", root + "/cache");
    environment.insert("XDG_DATA_HOME", root + "/data");
    environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
    environment.insert("TMPDIR", root + "/tmp");
    environment.insert("DISPLAY", display);
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

struct Batch
{
    int firstStroke = 0;
    double programMs = 0; // per point
    double serverMs = 0;  // per point
};

// The program's paints while the pen wrote: served by the settled page, or
// fallen back to painting the items.
struct Tally
{
    long served = 0;
    long fellBack = 0;
};

Tally readTally(const QString &file)
{
    Tally tally;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return tally;
    for (const QByteArray &line : in.readAll().split('\n')) {
        if (line.startsWith("served "))
            tally.served = line.mid(7).toLong();
        else if (line.startsWith("fell back "))
            tally.fellBack = line.mid(10).toLong();
    }
    return tally;
}

void drag(const XSession &x, QPoint from, QPoint to)
{
    constexpr int Steps = 12;
    x.moveTo(from);
    x.button(true);
    for (int step = 1; step <= Steps; ++step) {
        x.moveTo(from + (to - from) * step / Steps);
        QThread::msleep(10);
    }
    x.button(false);
    QThread::msleep(FlowSettleMs);
}

void click(const XSession &x, QPoint at)
{
    x.click(at);
    QThread::msleep(FlowSettleMs);
}

// The teacher's other actions between batches of strokes, through the bottom
// bar; the pen is chosen again at the end.
void teachersFlow(const XSession &x, int round)
{
    click(x, SelectButton);
    drag(x, QPoint(700, 300), QPoint(1200, 700));
    click(x, QPoint(1700, 200));
    if (round == 0) {
        click(x, AddPageButton);
    } else {
        click(x, NextPageButton);
    }
    click(x, PreviousPageButton);
    click(x, EraserButton);
    drag(x, QPoint(500, 500), QPoint(900, 560));
    click(x, UndoButton);
    click(x, RedoButton);
    click(x, PagePanelButton);
    click(x, PagePanelButton);
    click(x, MoreButton);
    click(x, RulerEntry);
    click(x, CompassEntry);
    drag(x, CompassMove, CompassMoved);
    click(x, CompassClose);
    click(x, PenButton);
}

// Where the ruler shows above the bottom bars: its light grey over the
// dark page.
QRect rulerOnScreen(const QImage &screen)
{
    QRect found;
    for (int y = 0; y < BarSpot.y() - 60; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// Pixels of the row across the ruler's new part that show the page.
int pageShowingThrough(const QImage &screen, QLine const &row)
{
    int showing = 0;
    for (int x = row.x1(); x <= row.x2(); ++x)
        showing += (screen.pixel(x, row.y1()) & 0xffffff) == PageColour;
    return showing;
}

// One stroke of points written slowly enough for each to be painted before
// the next; the pen stays down when `lift` is false.
void writeSlowly(const XSession &x, const std::vector<QPoint> &points, bool lift)
{
    for (size_t i = 0; i < points.size(); ++i) {
        x.moveTo(points[i]);
        if (i == 0)
            x.button(true);
        QThread::msleep(SlowMoveMs);
    }
    if (lift)
        x.button(false);
}

std::vector<QPoint> straightStroke(QPoint from, QPoint to, int points)
{
    std::vector<QPoint> stroke;
    for (int i = 0; i < points; ++i)
        stroke.push_back(from + (to - from) * i / (points - 1));
    return stroke;
}

// The ruler stretched with the pen chosen, then ink across its new part.
int stretchedRulerFlow(const XSession &x, qint64 pid, const QString &tallyFile, const QString &folder)
{
    click(x, MoreButton);
    click(x, RulerEntry);
    click(x, StraightRulerEntry);
    click(x, PenButton);
    waitIdle(pid);
    const auto report = [&](const char *what, Tally const &before) {
        waitIdle(pid);
        const Tally after = readTally(tallyFile);
        std::printf("%-44s paints served %ld, fell back %ld\n", what, after.served - before.served,
                    after.fellBack - before.fellBack);
        return after;
    };
    Tally tally = readTally(tallyFile);
    writeSlowly(x, straightStroke(QPoint(400, 250), QPoint(900, 250), 40), true);
    tally = report("a stroke away from the ruler:", tally);

    const QDir shots(folder);
    const QImage opened = x.grab();
    opened.save(shots.filePath("ruler-opened.png"));
    const QRect ruler = rulerOnScreen(opened);
    if (ruler.width() < 400) {
        std::fprintf(stderr, "the ruler did not come up\n");
        return 1;
    }
    const QPoint icon = QPoint(ruler.right(), ruler.top()) + StretchIconFromEnd;
    drag(x, icon, icon + QPoint(RulerStretch, 0));
    waitIdle(pid);
    const QImage stretched = x.grab();
    stretched.save(shots.filePath("ruler-stretched.png"));
    if (rulerOnScreen(stretched).right() < ruler.right() + RulerStretch - 10) {
        std::fprintf(stderr, "the ruler was not stretched\n");
        return 1;
    }
    // Across the part the ruler gained, a little in from both ends.
    const int rowY = ruler.top() + RowBelowScale;
    const QLine row(ruler.right() + 5, rowY, ruler.right() + RulerStretch - 10, rowY);
    const int beforeInk = pageShowingThrough(stretched, row);
    tally = readTally(tallyFile);
    // Up and down across it, from above it (a press on the ruler takes the
    // ruler); the pen stays down.
    std::vector<QPoint> zigZag;
    const int zigZagStep = (RulerStretch - 20) / 40;
    for (int i = 0; i <= 40; ++i) {
        const int y = i % 2 == 0 ? ruler.top() - 80 : ruler.bottom() + 50;
        zigZag.emplace_back(ruler.right() + 10 + i * zigZagStep, y);
    }
    writeSlowly(x, zigZag, false);
    waitIdle(pid);
    const QImage writing = x.grab();
    x.button(false);
    tally = report("a zig-zag across the stretched part:", tally);
    const QImage written = x.grab();
    writeSlowly(x, straightStroke(QPoint(400, 320), QPoint(900, 320), 40), true);
    report("a stroke away from the ruler again:", tally);

    writing.save(shots.filePath("ruler-writing.png"));
    written.save(shots.filePath("ruler-written.png"));
    const int whileWriting = pageShowingThrough(writing, row);
    const int afterLift = pageShowingThrough(written, row);
    std::printf("page pixels on row %d, x %d-%d: %d after the stretch, %d with the pen down, %d after the lift\n", rowY,
                row.x1(), row.x2(), beforeInk, whileWriting, afterLift);
    return beforeInk + whileWriting + afterLift == 0 ? 0 : 1;
}

// Adds the video through the media dialog and, when asked, plays it; the
// pen is chosen afterwards.
bool addVideo(const XSession &x, const QString &folder, bool play)
{
    const QString file = QDir(folder).filePath("clip.avi");
    const auto frame = [](int number) {
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(number * 7 % 360, 160, 220));
        QPainter painter(&picture);
        painter.fillRect(QRect(QPoint(number * 9 % 280, number * 5 % 140), QSize(40, 40)), Qt::black);
        return picture;
    };
    if (!TestSupport::writeMjpegAvi(file, QSize(320, 180), VideoFramesPerSecond, VideoSeconds * VideoFramesPerSecond,
                                    frame))
        return false;
    click(x, MoreButton);
    click(x, MediaEntry);
    QThread::msleep(1000);
    x.typeLine(file);
    QThread::msleep(VideoLoadMs);
    if (play)
        click(x, VideoPlayButton);
    return true;
}

int changedPixels(const QImage &before, const QImage &after)
{
    int changed = 0;
    for (int y = WritingArea.top(); y <= WritingArea.bottom(); ++y)
        for (int x = WritingArea.left(); x <= WritingArea.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool flow = arguments.removeAll(QStringLiteral("--flow")) > 0;
    const bool videoPlaying = arguments.removeAll(QStringLiteral("--video-playing")) > 0;
    const bool video = arguments.removeAll(QStringLiteral("--video")) > 0 || videoPlaying;
    const bool stretchedRuler = arguments.removeAll(QStringLiteral("--stretched-ruler")) > 0;
    if (arguments.isEmpty() || (stretchedRuler && arguments.size() != 2)) {
        std::fprintf(stderr,
                     "usage: %s [--flow] [--video | --video-playing] <bin folder> [strokes] [screenshot.png]\n"
                     "       %s --stretched-ruler <bin folder> <screenshot folder>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString program = QDir(arguments.at(0)).absoluteFilePath("tavlo2");
    const int strokes = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : DefaultStrokes;
    const QString screenshot = arguments.size() > 2 ? arguments.at(2) : QString();

    XSession x;
    if (!x.start()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    QTemporaryDir home;
    const QString tallyFile = home.filePath("paint-tally");
    QProcess board;
    QProcessEnvironment environment = throwAwayHome(home.path(), x.displayName());
    environment.insert(TallyVariable, tallyFile);
    board.setProcessEnvironment(environment);
    board.setStandardOutputFile(QProcess::nullDevice());
    board.setStandardErrorFile(home.path() + "/board.log");
    QElapsedTimer clock;
    clock.start();
    board.start(program, QStringList());
    if (!board.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return 1;
    }
    const qint64 pid = board.processId();
    double toBoard = -1;
    while (clock.elapsed() < BoardWaitMs && board.state() == QProcess::Running) {
        if (x.pixelAt(PageSpot) == PageColour && x.pixelAt(BarSpot) == BarWhite) {
            toBoard = clock.nsecsElapsed() / 1e9;
            break;
        }
        QThread::msleep(2);
    }
    if (toBoard < 0) {
        std::fprintf(stderr, "the board did not show within %d s\n", BoardWaitMs / 1000);
        return 1;
    }
    // What the program keeps once it has settled after its start (whatever
    // it does once left alone for a while included).
    QThread::msleep(SettleAfterStartMs);
    waitIdle(pid);
    const double residentAtStart = BenchSupport::residentMegabytes(pid);
    if (stretchedRuler) {
        const int result = stretchedRulerFlow(x, pid, tallyFile, arguments.at(1));
        board.terminate();
        if (!board.waitForFinished(3000)) {
            board.kill();
            board.waitForFinished();
        }
        return result;
    }
    if (video && !addVideo(x, home.path(), videoPlaying)) {
        std::fprintf(stderr, "cannot write the video\n");
        return 1;
    }
    x.click(PenButton);
    QThread::msleep(500);
    waitIdle(pid);
    const QImage before = x.grab();

    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> left(WritingArea.left(), WritingArea.right() - WaveLength);
    std::uniform_int_distribution<int> middle(WritingArea.top() + WaveHeight / 2,
                                              WritingArea.bottom() - WaveHeight / 2);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);

    const QString perfFile = qEnvironmentVariable("TAVLO_BENCH_PERF");
    QProcess perf;
    const int lastBatch = (strokes / BatchStrokes - 1) * BatchStrokes;
    std::vector<Batch> batches;
    double residentAt2000 = -1;
    double programStart = BenchSupport::cpuSeconds(pid);
    double serverStart = BenchSupport::cpuSeconds(x.serverPid());
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    Tally tallyBefore = readTally(tallyFile);
    for (int stroke = 0; stroke < strokes && board.state() == QProcess::Running; ++stroke) {
        if (flow && stroke % BatchStrokes == 0) {
            teachersFlow(x, stroke / BatchStrokes);
            waitIdle(pid);
            tallyBefore = readTally(tallyFile);
            programStart = BenchSupport::cpuSeconds(pid);
            serverStart = BenchSupport::cpuSeconds(x.serverPid());
            clock_gettime(CLOCK_MONOTONIC, &deadline);
        }
        const int x0 = left(random);
        const int y0 = middle(random);
        const double p = phase(random);
        if (!perfFile.isEmpty() && stroke == lastBatch) {
            perf.setStandardOutputFile(QProcess::nullDevice());
            perf.setStandardErrorFile(QProcess::nullDevice());
            perf.start("perf", {"record", "-F", "999", "-g", "-o", perfFile, "-p", QString::number(pid)});
            perf.waitForStarted();
        }
        for (int point = 0; point < PointsPerStroke; ++point) {
            const int dx = point * WaveLength / (PointsPerStroke - 1);
            const int dy = int(std::lround(WaveHeight / 2.0 * std::sin(p + point * 2 * M_PI / 20)));
            x.moveTo(QPoint(x0 + dx, y0 + dy));
            if (point == 0)
                x.button(true);
            else if (point == PointsPerStroke - 1)
                x.button(false);
            sleepUntil(deadline, MoveNs);
        }
        sleepUntil(deadline, BetweenStrokesNs);
        if ((stroke + 1) % BatchStrokes == 0) {
            // The batch's last points are painted, and the program has
            // written its tally.
            waitIdle(pid);
            const double programNow = BenchSupport::cpuSeconds(pid);
            const double serverNow = BenchSupport::cpuSeconds(x.serverPid());
            const double points = BatchStrokes * PointsPerStroke;
            batches.push_back({stroke + 1 - BatchStrokes, (programNow - programStart) * 1000 / points,
                               (serverNow - serverStart) * 1000 / points});
            const Tally tally = readTally(tallyFile);
            std::printf("  strokes %4d-%4d: program %.3f ms, X server %.3f ms CPU per point; paints served %ld, "
                        "fell back %ld\n",
                        stroke + 1 - BatchStrokes, stroke, batches.back().programMs, batches.back().serverMs,
                        tally.served - tallyBefore.served, tally.fellBack - tallyBefore.fellBack);
            tallyBefore = tally;
            std::fflush(stdout);
            if (stroke + 1 == 2000)
                residentAt2000 = BenchSupport::residentMegabytes(pid);
            programStart = programNow;
            serverStart = serverNow;
            clock_gettime(CLOCK_MONOTONIC, &deadline);
        }
    }
    if (perf.state() == QProcess::Running) {
        perf.terminate();
        perf.waitForFinished(30000);
    }
    if (board.state() != QProcess::Running) {
        std::fprintf(stderr, "the program ended during the strokes (log: %s/board.log)\n", qPrintable(home.path()));
        home.setAutoRemove(false);
        return 1;
    }
    waitIdle(pid);
    const double residentEnd = BenchSupport::residentMegabytes(pid);
    const QImage after = x.grab();
    const int changed = changedPixels(before, after);
    if (!screenshot.isEmpty())
        after.save(screenshot);

    auto report = [&batches](const char *label, int firstStroke) {
        for (const Batch &batch : batches)
            if (batch.firstStroke == firstStroke)
                std::printf("%-22s program %.3f ms, X server %.3f ms CPU per point\n", label, batch.programMs,
                            batch.serverMs);
    };
    std::printf("pen through %s, %d strokes of %d points%s\n", qPrintable(program), strokes, PointsPerStroke,
                flow ? ", the teacher's other actions before every batch" : "");
    if (video)
        std::printf("a video in the middle of the page, %s\n", videoPlaying ? "playing" : "resting");
    report("empty page:", 0);
    report("at 1,000 strokes:", 1000);
    report("at 2,000 strokes:", 2000);
    if (batches.size() > 20 && batches.front().programMs > 0 && batches.front().serverMs > 0) {
        std::printf("growth 2,000 / empty:   %.2f (goal at most 1.2)\n",
                    batches[20].programMs / batches.front().programMs);
        // The X server does the same for a point on any page: where its own
        // figure moves as much, the machine's pace changed during the run.
        std::printf("X server, same batches: %.2f (a machine whose pace held gives about 1)\n",
                    batches[20].serverMs / batches.front().serverMs);
    }
    std::printf("resident memory:        %.1f MB at start (goal at most 130 MB), %.1f MB after 2,000 strokes, "
                "%.1f MB at the end (goal at most 250 MB)\n",
                residentAtStart, residentAt2000, residentEnd);
    std::printf("exec to board:          %.3f s\n", toBoard);
    std::printf("pixels the strokes changed in the writing area: %d\n", changed);
    std::printf("load average:           ");
    QFile load("/proc/loadavg");
    if (load.open(QIODevice::ReadOnly))
        std::printf("%s", load.readAll().constData());

    board.terminate();
    if (!board.waitForFinished(3000)) {
        board.kill();
        board.waitForFinished();
    }
    if (changed < 1000) {
        std::fprintf(stderr, "the strokes changed almost no pixels: the pen did not write\n");
        return 1;
    }
    return 0;
}
