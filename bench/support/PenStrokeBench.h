#pragma once

// The frame of the pen benchmarks: a handwriting curve, and a run that writes
// one long stroke on an empty page and on a page of finished strokes, then
// prints the median cost per position for both pages, their ratio, and the
// median cost around the 100th and the last position.
#include <QApplication>
#include <QPointF>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace PenStrokeBench {

// Cursive-like writing: small loops drifting to the right, line after line,
// rounded to whole pixels as the pen operations deliver positions.
inline QPointF handwriting(int i, double lineOffset = 0)
{
    const double t = i * 0.12;
    const double x = std::fmod(40 + i * 0.9 + 18 * std::sin(t * 1.7), 1800.0) + 40;
    const int line = int((40 + i * 0.9) / 1800.0);
    const double y = 120 + (line * 90 + lineOffset) + 28 * std::sin(t) + 10 * std::cos(t * 2.3);
    return QPointF(qRound(x), qRound(std::fmod(y, 1000.0)));
}

struct Run
{
    std::vector<qint64> costs; // nanoseconds per position
    int sceneItems = 0;
};

// Writes a stroke of `positions` positions on a page holding
// `finishedStrokes` finished strokes, timing every position.
using WriteStroke = std::function<Run(int finishedStrokes, int positions)>;

inline double median(std::vector<qint64> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2] / 1000.0;
}

inline std::vector<qint64> around(const std::vector<qint64> &costs, int position, int spread)
{
    const int from = std::max(0, position - spread);
    const int to = std::min(int(costs.size()), position + spread);
    return std::vector<qint64>(costs.begin() + from, costs.begin() + to);
}

// The benchmark's main: optional arguments [positions [finished strokes]].
inline int run(int argc, char **argv, const char *title, int penWidth, const WriteStroke &writeStroke)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    int positions = 10000;
    int finishedStrokes = 2000;
    if (argc > 1)
        positions = std::max(200, std::atoi(argv[1]));
    if (argc > 2)
        finishedStrokes = std::max(0, std::atoi(argv[2]));

    const Run empty = writeStroke(0, positions);
    const Run full = writeStroke(finishedStrokes, positions);

    const double emptyMedian = median(empty.costs);
    const double fullMedian = median(full.costs);
    std::printf("%s, %d positions, width %d\n", title, positions, penWidth);
    std::printf("  empty page:               median %.1f us per position\n", emptyMedian);
    std::printf("  %d finished strokes (%d scene items): median %.1f us per position\n", finishedStrokes,
                full.sceneItems, fullMedian);
    std::printf("  ratio full / empty: %.2f\n", fullMedian / emptyMedian);
    for (const Run *result : {&empty, &full}) {
        std::printf("  %s: around position 100 %.1f us, around position %d %.1f us\n",
                    result == &empty ? "empty page" : "full page ", median(around(result->costs, 100, 50)), positions,
                    median(around(result->costs, positions - 50, 50)));
    }
    return 0;
}

} // namespace PenStrokeBench
