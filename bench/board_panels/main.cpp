// Page panel thumbnails as a long courseware delivers them: 300 pages in
// order, then 50 inserted at the front. Prints the median cost of one addPage
// for the first and the last ten of each run, hidden and shown.
#include "canvas/SizeControl.h"
#include "widgets/panels/PagePanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int InOrder = 300;
constexpr int AtFront = 50;
constexpr int Tens = 10;

double medianMicroseconds(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const size_t middle = nanoseconds.size() / 2;
    // An even count averages the two middle values: ten samples give indexes 4 and 5. The list
    // must not be empty, since a size of 0 would read before its start.
    const double median =
        nanoseconds.size() % 2 ? nanoseconds[middle] : (nanoseconds[middle - 1] + nanoseconds[middle]) / 2.0;
    return median / 1000.0;
}

QPixmap thumbnail(int number)
{
    QPixmap pixmap(533, 300);
    // The remainder keeps the hue within 0 to 359: number 10 gives 370, so hue 10.
    pixmap.fill(QColor::fromHsv((number * 37) % 360, 120, 230));
    QPainter painter(&pixmap);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(number));
    return pixmap;
}

void run(bool shown, QTextStream &out)
{
    PagePanel panel;
    if (shown)
        panel.show();
    // All 350 pictures are drawn before any timing, so painting them adds nothing to the cost of
    // addPage.
    std::vector<QPixmap> pictures;
    for (int number = 1; number <= InOrder + AtFront; ++number)
        pictures.push_back(thumbnail(number));
    std::vector<qint64> inOrder;
    std::vector<qint64> atFront;
    for (int number = 1; number <= InOrder; ++number) {
        QElapsedTimer one;
        one.start();
        // Page numbers start at 1 and the vector at 0, so page 1 takes pictures[0].
        panel.addPage(pictures[number - 1], number, number == 1);
        inOrder.push_back(one.nsecsElapsed());
    }
    // The qint64 start value makes the sum 64 bits wide; a plain 0 would add up in int, which
    // overflows after about 2.1 s of nanoseconds.
    const double allMs = std::accumulate(inOrder.begin(), inOrder.end(), qint64(0)) / 1e6;
    for (int i = 0; i < AtFront; ++i) {
        QElapsedTimer one;
        one.start();
        // Each insertion goes in at number 1, ahead of the pages already there, with the pictures
        // left over from the first loop.
        panel.addPage(pictures[InOrder + i], 1, false);
        atFront.push_back(one.nsecsElapsed());
    }
    // Events run only after both loops, so work that addPage leaves to the event loop is in none
    // of the samples.
    QCoreApplication::processEvents();

    const double firstTen = medianMicroseconds({inOrder.begin(), inOrder.begin() + Tens});
    const double lastTen = medianMicroseconds({inOrder.end() - Tens, inOrder.end()});
    const double frontFirst = medianMicroseconds({atFront.begin(), atFront.begin() + Tens});
    const double frontLast = medianMicroseconds({atFront.end() - Tens, atFront.end()});
    out << (shown ? "shown" : "hidden") << " panel\n"
        << "  in order: first ten " << firstTen << " us, last ten " << lastTen << " us per addPage, ratio "
        << lastTen / firstTen << " (goal <= 2); all " << InOrder << " in " << allMs << " ms (goal < 1000)\n"
        << "  at the front: first ten " << frontFirst << " us, last ten " << frontLast << " us per addPage\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // QPixmap and widgets need the application object, so it comes before either run.
    QApplication app(argc, argv);
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    QTextStream out(stdout);
    run(false, out);
    run(true, out);
    return 0;
}
