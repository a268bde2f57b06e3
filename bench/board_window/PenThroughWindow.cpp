// The pen through the real board window: strokes of 40 points written with
// mouse events through the window's QWindow, each point followed by the
// repaint it causes (events are processed until the board view has painted).
// Prints the median process CPU time per point on an empty page and on a page
// that already holds the finished strokes (2,000 by default), their ratio,
// and the resident memory with the full page.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_board_window_pen [finished strokes] [measured strokes]
#include "BoardBenchMeasures.h"
#include "DesignSize.h"
#include "GlobalModule.h"
#include "ShownBoard.h"

#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/panels/MainMenuPanel.h"
#include "window/MainPlayWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using BoardBenchMeasures::median;
using BoardBenchMeasures::processCpuNs;
using BoardBenchMeasures::residentMegabytes;

namespace {

constexpr int PointsPerStroke = 40;
constexpr int DefaultFinishedStrokes = 2000;
constexpr int DefaultMeasuredStrokes = 20;
constexpr int PaintWaitMs = 500;

// A handwritten scribble of about 160 x 70 px, placed by its number so that
// the strokes spread over the whole board and cross one another.
QPoint strokePoint(int stroke, int point)
{
    const int left = 60 + (stroke * 137) % 1640;
    const int top = 140 + (stroke * 61) % 800;
    const double t = point;
    return QPoint(left + qRound(4 * t + 12 * std::sin(t * 0.5)),
                  top + qRound(25 * std::sin(t * 0.3) + 8 * std::cos(t * 0.7)));
}

class PenBench
{
public:
    explicit PenBench(MainPlayWindow &window)
        : m_window(window)
        , m_handle(window.windowHandle())
    {
        window.view()->viewport()->installEventFilter(&m_watch);
    }

    // Writes the stroke as the mouse would, each point followed by its
    // repaint, and notes the CPU time of every point.
    void writeTimed(int stroke, std::vector<double> &costs)
    {
        for (int point = 0; point < PointsPerStroke; ++point) {
            const QPoint at = strokePoint(stroke, point);
            m_watch.painted = false;
            const qint64 start = processCpuNs();
            if (point == 0)
                QTest::mousePress(m_handle, Qt::LeftButton, Qt::NoModifier, at);
            else if (point == PointsPerStroke - 1)
                QTest::mouseRelease(m_handle, Qt::LeftButton, Qt::NoModifier, at);
            else
                QTest::mouseMove(m_handle, at);
            // The pen paints at the end of its frame: wait asleep, or the
            // time spent polling for the paint counts as the pen's.
            QTimer givingUp;
            givingUp.setSingleShot(true);
            givingUp.start(PaintWaitMs);
            while (!m_watch.painted && givingUp.isActive())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            costs.push_back((processCpuNs() - start) / 1e6);
            if (!m_watch.painted)
                ++m_unpainted;
        }
    }

    // Writes the stroke straight into the view's viewport, painting once at
    // its end: a quick way to fill the page through the same pen.
    void writeQuickly(int stroke)
    {
        QWidget *viewport = m_window.view()->viewport();
        for (int point = 0; point < PointsPerStroke; ++point) {
            const QPoint at = strokePoint(stroke, point);
            const QEvent::Type type = point == 0                     ? QEvent::MouseButtonPress
                                      : point == PointsPerStroke - 1 ? QEvent::MouseButtonRelease
                                                                     : QEvent::MouseMove;
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
        QCoreApplication::processEvents();
    }

    int unpainted() const { return m_unpainted; }

private:
    MainPlayWindow &m_window;
    QWindow *m_handle;
    BoardBenchMeasures::PaintWatch m_watch;
    int m_unpainted = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    const int finishedStrokes = argc > 1 ? std::max(0, std::atoi(argv[1])) : DefaultFinishedStrokes;
    const int measuredStrokes = argc > 2 ? std::max(1, std::atoi(argv[2])) : DefaultMeasuredStrokes;
    BoardTestSupport::useDesignSize();
    BoardTestSupport::registerGlobalModule();

    MainPlayWindow window;
    if (!BoardTestSupport::showFullScreenBoard(window))
        return 1;
    QWidget *penButton = window.centralToolBar()->btnPen;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      penButton->mapTo(&window, penButton->rect().center()));
    QCoreApplication::processEvents();
    if (window.view()->currentOperationType() != UOT_Path) {
        std::fprintf(stderr, "the pen button did not switch the board to the pen\n");
        return 1;
    }

    PenBench bench(window);
    // The measured strokes on the empty page are the page's first ones.
    std::vector<double> emptyCosts;
    for (int stroke = 0; stroke < measuredStrokes; ++stroke)
        bench.writeTimed(stroke, emptyCosts);

    QElapsedTimer filling;
    filling.start();
    for (int stroke = measuredStrokes; stroke < finishedStrokes; ++stroke)
        bench.writeQuickly(stroke);
    const double fillSeconds = filling.elapsed() / 1000.0;
    const int pageItems = window.scene()->items().size();
    const double fullPageMb = residentMegabytes();

    std::vector<double> fullCosts;
    for (int stroke = 0; stroke < measuredStrokes; ++stroke)
        bench.writeTimed(finishedStrokes + stroke, fullCosts);

    const double empty = median(emptyCosts);
    const double full = median(fullCosts);
    std::printf("pen through the board window, %d strokes of %d points measured on each page\n", measuredStrokes,
                PointsPerStroke);
    std::printf("  empty page: median %.3f ms CPU per point\n", empty);
    std::printf("  page of %d strokes (%d scene items, filled in %.1f s): median %.3f ms CPU per point\n",
                finishedStrokes, pageItems, fillSeconds, full);
    std::printf("  ratio full / empty: %.2f (goal: at most 0.4 ms per point, ratio at most 1.2)\n", full / empty);
    std::printf("  resident memory with the full page: %.1f MB (goal: at most 250 MB)\n", fullPageMb);
    if (bench.unpainted() > 0)
        std::printf("  %d points caused no repaint within %d ms\n", bench.unpainted(), PaintWaitMs);
    return 0;
}
