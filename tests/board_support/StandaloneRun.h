#pragma once

// The real board program, oskel-standalone, started on a lesson as a child
// process under the test's X server and measured from outside, as a teacher
// meets it: what the board spends from its start until page 1 is on the
// screen and until the page panel's thumbnails are done, and the child's
// peak memory. What it spends is its CPU time (user and system, all its
// threads), which a machine busy with other work does not stretch; the wall
// time is logged beside it and only stops a board that hangs. The child
// runs under an address-space cap, so that a lesson that makes the board
// take gigabytes ends the child (a failed row) and not the machine.
//
//     StandaloneRun::Options run;
//     run.lesson = path;                                    // written by the test
//     run.pageOne = {QPoint(960, 540), QColor("#2266aa")};  // a pixel page 1 shows
//     run.timeoutMs = StandaloneRun::wallStopFor(3000);
//     const StandaloneRun::Measure measure = StandaloneRun::run(run);
//     QVERIFY2(measure.pageOneShown, qPrintable(measure.describe()));
//     QVERIFY(measure.pageOneCpuMs < 3000 && measure.peakBytes < 1024LL * 1024 * 1024);
//
// Each run gets a folder of its own holding the program (its libraries and
// resources are reached from the build), so the work folder the board
// leaves below its own folder goes with the run.
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

namespace StandaloneRun {

// Large enough for the board with its Qt Quick and OpenGL set-up (about
// 1.5 GB of address space before it reads a lesson), far below the machine.
constexpr qint64 DefaultAddressSpaceCap = 6LL * 1024 * 1024 * 1024;
constexpr int DefaultTimeoutMs = 120000;

// A wall-clock stop for a run whose CPU time is bounded by cpuMs: room for
// a machine whose every core runs three other busy processes beside the
// board, and the board's waits (the X server, its timers) on top; scaled
// by the build's slowdown.
int wallStopFor(qint64 cpuMs);

// A point of the screen and the colour page 1 gives it. The blank board and
// the screen before the board shows are another colour (the blank page is
// #343d45); the board paints a page in one go, its items with its
// background, so the colour there means that page 1 has been built and
// painted.
struct ScreenMark
{
    QPoint at;
    QColor colour;
    // How far each channel may be from `colour`: a mark drawn by a JPEG
    // picture comes back within a few levels.
    int tolerance = 0;
};

struct Options
{
    QString lesson;
    ScreenMark pageOne;
    // Also wait until the thumbnail worker has rendered every page (the
    // board logs the end of its run).
    bool waitForThumbnails = false;
    // The pages to turn to once page 1 (and the thumbnails, when waited for)
    // showed, in order: one click on the board's next-page button each,
    // through the X server as a teacher's, the next click once the page's
    // mark shows.
    QList<ScreenMark> laterPages;
    // Where those clicks go, when not on the next-page button.
    QPoint laterClick;
    // Once the last of them showed, page 1 is chosen again in the page
    // panel (a click on the page number, then on the first thumbnail) and
    // the screen beside the panel compared with page 1's first showing.
    bool backToPageOne = false;
    // How long the board is left alone on page 1 before the first of them,
    // when longer than a teacher's look at a page: the board warms its
    // media players up once left alone after a lesson opened.
    int leftAloneMs = 0;
    qint64 addressSpaceCap = DefaultAddressSpaceCap;
    // Wall time from the start after which the child is stopped, the
    // measure incomplete: only a stop for a hang (see wallStopFor).
    int timeoutMs = DefaultTimeoutMs;
};

struct Measure
{
    bool pageOneShown = false;
    // The child's CPU time from its start, and the wall time beside it; -1
    // when not reached.
    qint64 pageOneCpuMs = -1;
    qint64 pageOneWallMs = -1;
    bool thumbnailsDone = false;
    qint64 thumbnailsCpuMs = -1;
    qint64 thumbnailsWallMs = -1;
    // The CPU time the board's picture decoder processes (its children)
    // spent from its start until page 1 showed and until the thumbnails
    // were done; -1 when not reached.
    qint64 pageOneDecodersCpuMs = -1;
    qint64 thumbnailsDecodersCpuMs = -1;
    // For each later page turned to, the CPU time the child spent from its
    // click until it showed, and the wall time; the page that never showed
    // is the last, with -1.
    QList<qint64> turnCpuMs;
    QList<qint64> turnWallMs;
    // The child's resident memory (VmRSS) on page 1 before the first later
    // page was clicked to, and as each later page showed.
    qint64 pageOneResidentBytes = -1;
    QList<qint64> turnResidentBytes;
    // With backToPageOne: the CPU time from the click on page 1's thumbnail
    // until page 1 showed again, and the pixels beside the page panel that
    // differ from its first showing; -1 when not reached.
    qint64 pageOneAgainCpuMs = -1;
    qint64 pageOneAgainDifferingPixels = -1;
    // The child's peak resident memory (VmHWM), read until it ended or was
    // stopped; -1 when it could not be read.
    qint64 peakBytes = -1;
    // The child ended by itself (a crash, an abort, the cap) before the
    // measure was complete.
    bool ended = false;
    QString endedHow;
    // The last lines the child logged, for a failure message.
    QString logTail;

    // One line for a failure message or a table: CPU and wall times, peak
    // and how the child ended.
    QString describe() const;
};

// Whether clicks can go through the X server (the XTest extension, in the
// build and on the display).
bool canClick();

// Starts build/bin/oskel-standalone on the lesson, waits for page 1 (and
// the thumbnails and later pages when asked) or the time-out, reads the peak and stops the
// child. The lesson's own time-out counts from the start.
Measure run(Options const &options);

} // namespace StandaloneRun
