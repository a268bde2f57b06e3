#include "StandaloneRun.h"

#include "CpuTime.h"
#include "TestEnvironment.h"
#include "TestTiming.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

#ifdef BOARD_TEST_HAS_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace StandaloneRun {

namespace {

const QString Program = QStringLiteral("oskel-standalone");
// What the board logs when its thumbnail worker ends a run.
const QByteArray ThumbnailsEnd = "LoadPPTModule finish";
constexpr int PollMs = 10;
// The wall stop for a hang: the board's CPU time stretched by a machine
// loaded three busy processes a core and more, at least two minutes.
constexpr int WallPerCpu = 20;
constexpr qint64 LeastWallStopMs = 120000;
constexpr int LogTailBytes = 4000;
// The board's next-page button (下一页) on its bar at the bottom right of the
// 1920 x 1080 screen.
const QPoint NextPageButton(1877, 1035);
// The page number on that bar, which opens the page panel, and the panel's
// first thumbnail; the panel, which stays open, covers the screen's right
// edge from this column on.
const QPoint PageNumberButton(1800, 1030);
const QPoint FirstThumbnail(1779, 459);
constexpr int PanelLeft = 1600;
// Wheel steps up over the panel's list before the first thumbnail is
// clicked: more than any list scrolls.
constexpr int ListScrollSteps = 300;
// A click sooner than the double-click time after the one before makes a
// double click, whose second press the board's buttons swallow: a teacher
// looks at a page a little longer before turning it.
int lookAtPageMs()
{
    constexpr int Margin = 100;
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + Margin;
}

// The child process with its address space capped from before it runs
// anything.
class CappedProcess : public QProcess
{
public:
    explicit CappedProcess(qint64 cap)
        : m_cap(cap)
    {
    }

protected:
    void setupChildProcess() override
    {
#ifndef __SANITIZE_ADDRESS__
        // A sanitized board reserves terabytes of address space for its
        // shadow memory: no cap there.
        const rlimit limit{rlim_t(m_cap), rlim_t(m_cap)};
        setrlimit(RLIMIT_AS, &limit);
#endif
    }

private:
    qint64 m_cap;
};

// The folder of the run: the program copied, everything else of build/bin
// (libraries, plug-ins, resources) linked, the dated work folders of other
// runs left out.
bool prepareProgramFolder(QString const &folder, QString *failure)
{
    const QDir bin(TestSupport::binaryDir());
    if (!bin.exists(Program)) {
        *failure = QStringLiteral("no %1 in %2").arg(Program, bin.path());
        return false;
    }
    const QRegularExpression dated(QStringLiteral("^\\d{8}$"));
    const QFileInfoList entries = bin.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (QFileInfo const &entry : entries) {
        if (entry.fileName() == Program || dated.match(entry.fileName()).hasMatch())
            continue;
        QFile::link(entry.absoluteFilePath(), QDir(folder).filePath(entry.fileName()));
    }
    if (!QFile::copy(bin.filePath(Program), QDir(folder).filePath(Program))) {
        *failure = QStringLiteral("cannot copy %1 into %2").arg(Program, folder);
        return false;
    }
    return true;
}

// A line of the child's status in bytes ("VmHWM:", the peak; "VmRSS:", now).
qint64 statusBytes(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

qint64 peakOf(qint64 pid)
{
    return statusBytes(pid, "VmHWM:");
}

// The CPU time of the board's children: those it has waited for, and
// those that run (its picture decoder processes).
qint64 childrenCpuMsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the name in parentheses: the state is field 3, cutime and
    // cstime fields 16 and 17.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return -1;
    const qint64 ticks = sysconf(_SC_CLK_TCK);
    qint64 spent = (fields.at(13).toLongLong() + fields.at(14).toLongLong()) * 1000 / ticks;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                spent += std::max<qint64>(0, TestSupport::cpuMsOf(child.trimmed().toLongLong()));
        }
    }
    return spent;
}

bool screenShows(ScreenMark const &mark)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QImage pixel = screen->grabWindow(0, mark.at.x(), mark.at.y(), 1, 1).toImage();
    if (pixel.isNull())
        return false;
    const QColor seen = pixel.pixelColor(0, 0);
    return qAbs(seen.red() - mark.colour.red()) <= mark.tolerance &&
           qAbs(seen.green() - mark.colour.green()) <= mark.tolerance &&
           qAbs(seen.blue() - mark.colour.blue()) <= mark.tolerance;
}

#ifdef BOARD_TEST_HAS_XTEST
// A connection to the X server when it has the XTest extension, else null.
Display *openWithXTest()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(display, &event, &error, &major, &minor))
        return display;
    XCloseDisplay(display);
    return nullptr;
}
#endif

// Presses of a mouse button (1 the left, 4 the wheel up) at a point of the
// screen through the X server; false when they could not be sent.
bool pressAt(QPoint const &point, unsigned button = 1, int times = 1)
{
#ifdef BOARD_TEST_HAS_XTEST
    Display *display = openWithXTest();
    if (!display)
        return false;
    bool sent = XTestFakeMotionEvent(display, -1, point.x(), point.y(), CurrentTime);
    for (int press = 0; press < times && sent; ++press)
        sent = XTestFakeButtonEvent(display, button, True, CurrentTime) &&
               XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
    return sent;
#else
    Q_UNUSED(point);
    Q_UNUSED(button);
    Q_UNUSED(times);
    return false;
#endif
}

bool clickAt(QPoint const &point)
{
    return pressAt(point);
}

// The screen left of the page panel.
QImage besidePanel()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0, 0, 0, PanelLeft, screen->geometry().height()).toImage() : QImage();
}

qint64 differingPixels(QImage const &first, QImage const &again)
{
    if (first.isNull() || first.size() != again.size())
        return std::max<qint64>(1, qint64(first.width()) * first.height());
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = again.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<QRgb const *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<QRgb const *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += lineA[x] != lineB[x];
    }
    return differing;
}

QString describeEnd(QProcess const &process)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("crashed (%1)").arg(process.errorString());
    return QStringLiteral("exited with %1").arg(process.exitCode());
}

} // namespace

int wallStopFor(qint64 cpuMs)
{
    return int(std::max(cpuMs * WallPerCpu, LeastWallStopMs) * TestSupport::Slowdown);
}

bool canClick()
{
#ifdef BOARD_TEST_HAS_XTEST
    Display *display = openWithXTest();
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
#else
    return false;
#endif
}

QString Measure::describe() const
{
    const auto ms = [](qint64 cpu, qint64 wall) {
        return cpu < 0 ? QStringLiteral("never") : QStringLiteral("%1 ms CPU (%2 ms wall)").arg(cpu).arg(wall);
    };
    QString text = QStringLiteral("page 1 %1, thumbnails %2, peak %3 MB")
                       .arg(ms(pageOneCpuMs, pageOneWallMs), ms(thumbnailsCpuMs, thumbnailsWallMs))
                       .arg(peakBytes < 0 ? QStringLiteral("?") : QString::number(peakBytes / (1024 * 1024)));
    if (pageOneDecodersCpuMs >= 0 || thumbnailsDecodersCpuMs >= 0)
        text += QStringLiteral(", the picture decoders %1 ms and %2 ms CPU by then")
                    .arg(pageOneDecodersCpuMs)
                    .arg(thumbnailsDecodersCpuMs);
    if (!turnCpuMs.isEmpty()) {
        QStringList turns;
        for (int turn = 0; turn < turnCpuMs.size(); ++turn)
            turns << ms(turnCpuMs.at(turn), turnWallMs.value(turn, -1));
        text += QStringLiteral(", pages 2 on shown %1 after their clicks").arg(turns.join(QStringLiteral(", ")));
    }
    if (!turnResidentBytes.isEmpty()) {
        QStringList resident;
        for (qint64 bytes : turnResidentBytes)
            resident << QString::number(bytes / (1024 * 1024));
        text += QStringLiteral(", resident as they showed %1 MB").arg(resident.join(QStringLiteral(", ")));
    }
    if (pageOneAgainDifferingPixels >= 0)
        text += QStringLiteral(", page 1 again %1 ms CPU after its thumbnail's click, %2 pixels differing")
                    .arg(pageOneAgainCpuMs)
                    .arg(pageOneAgainDifferingPixels);
    if (!endedHow.isEmpty())
        text += QStringLiteral("; the board %1").arg(endedHow);
    if (!logTail.isEmpty())
        text += QStringLiteral("\nlast lines of its log:\n") + logTail;
    return text;
}

Measure run(Options const &options)
{
    Measure measure;
    QTemporaryDir folder;
    QString failure;
    if (!folder.isValid() || !prepareProgramFolder(folder.path(), &failure)) {
        measure.ended = true;
        measure.endedHow = failure.isEmpty() ? QStringLiteral("had no folder to run in") : failure;
        return measure;
    }

    CappedProcess board(options.addressSpaceCap);
    board.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    board.start(QDir(folder.path()).filePath(Program), {options.lesson});
    if (!board.waitForStarted(options.timeoutMs)) {
        measure.ended = true;
        measure.endedHow = QStringLiteral("did not start: ") + board.errorString();
        return measure;
    }
    const qint64 pid = board.processId();

    const auto pageOneDone = [&] {
        return measure.pageOneShown && (!options.waitForThumbnails || measure.thumbnailsDone);
    };
    const auto turnsDone = [&] {
        return measure.turnCpuMs.size() == options.laterPages.size() &&
               (measure.turnCpuMs.isEmpty() || measure.turnCpuMs.last() >= 0);
    };
    // Page 1 chosen again in the page panel: 0 not yet, 1 the panel asked
    // for, 2 page 1's thumbnail clicked, 3 page 1 shown again.
    int back = 0;
    QImage pageOneFirst;
    const auto done = [&] { return pageOneDone() && turnsDone() && (!options.backToPageOne || back == 3); };
    // The click of the page being turned to; invalid while none is.
    QElapsedTimer turning;
    // The child's CPU time at that click.
    qint64 cpuAtClick = 0;
    // Since the page on show (1 or the last turned to) showed.
    QElapsedTimer shown;
    while (!done() && clock.elapsed() < options.timeoutMs) {
        board.waitForReadyRead(PollMs);
        log += board.readAll();
        // Read at each look at the screen: a page that shows now showed
        // within one poll of it.
        const qint64 cpu = TestSupport::cpuMsOf(pid);
        if (!measure.thumbnailsDone && log.contains(ThumbnailsEnd)) {
            measure.thumbnailsDone = true;
            measure.thumbnailsCpuMs = cpu;
            measure.thumbnailsWallMs = clock.elapsed();
            measure.thumbnailsDecodersCpuMs = childrenCpuMsOf(pid);
        }
        if (log.size() > 4 * LogTailBytes)
            log = log.right(LogTailBytes);
        measure.peakBytes = std::max(measure.peakBytes, peakOf(pid));
        if (board.state() == QProcess::NotRunning) {
            measure.ended = true;
            measure.endedHow = describeEnd(board);
            break;
        }
        if (!measure.pageOneShown && screenShows(options.pageOne)) {
            measure.pageOneShown = true;
            measure.pageOneCpuMs = cpu;
            measure.pageOneWallMs = clock.elapsed();
            measure.pageOneDecodersCpuMs = childrenCpuMsOf(pid);
            shown.start();
        }
        if (turning.isValid() && screenShows(options.laterPages.at(measure.turnCpuMs.size() - 1))) {
            measure.turnCpuMs.last() = cpu - cpuAtClick;
            measure.turnWallMs.last() = turning.elapsed();
            measure.turnResidentBytes << statusBytes(pid, "VmRSS:");
            turning.invalidate();
            shown.start();
        }
        if (back == 2 && screenShows(options.pageOne)) {
            measure.pageOneAgainCpuMs = cpu - cpuAtClick;
            measure.pageOneAgainDifferingPixels = differingPixels(pageOneFirst, besidePanel());
            back = 3;
        }
        const int lookMs = measure.turnCpuMs.isEmpty() ? std::max(lookAtPageMs(), options.leftAloneMs) : lookAtPageMs();
        if (options.backToPageOne && back < 2 && pageOneDone() && !turning.isValid() && turnsDone() &&
            shown.elapsed() >= lookMs) {
            const bool sent = back == 0 ? clickAt(PageNumberButton)
                                        : pressAt(FirstThumbnail, 4, ListScrollSteps) && clickAt(FirstThumbnail);
            if (!sent) {
                measure.endedHow = QStringLiteral("could not be clicked through the X server");
                break;
            }
            cpuAtClick = TestSupport::cpuMsOf(pid);
            shown.start();
            ++back;
        }
        if (pageOneDone() && !turning.isValid() && !turnsDone() && shown.elapsed() >= lookMs) {
            if (measure.turnCpuMs.isEmpty()) {
                measure.pageOneResidentBytes = statusBytes(pid, "VmRSS:");
                if (options.backToPageOne)
                    pageOneFirst = besidePanel();
            }
            if (!clickAt(options.laterClick.isNull() ? NextPageButton : options.laterClick)) {
                measure.endedHow = QStringLiteral("could not be clicked through the X server");
                break;
            }
            turning.start();
            cpuAtClick = TestSupport::cpuMsOf(pid);
            measure.turnCpuMs << -1;
            measure.turnWallMs << -1;
        }
    }
    measure.peakBytes = std::max(measure.peakBytes, peakOf(pid));
    if (board.state() != QProcess::NotRunning) {
        board.kill();
        board.waitForFinished(options.timeoutMs);
    }
    log += board.readAll();
    if (!done())
        measure.logTail = QString::fromUtf8(log.right(LogTailBytes));
    return measure;
}

} // namespace StandaloneRun
