// Measuring the courseware cache, as the settings dialog does on the GUI
// thread at each opening: 20,000 and 40,000 files spread over 200 folders,
// each measured warm (median of several runs). Prints both times and their
// ratio; the walk should grow linearly with the number of files.
#include "LocalFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int folders = 200;
constexpr int runs = 7;

// `files` small files spread evenly over the folders; their total size.
qint64 fillCache(const QString &root, int files)
{
    qint64 total = 0;
    for (int folder = 0; folder < folders; ++folder)
        QDir().mkpath(QStringLiteral("%1/f%2").arg(root).arg(folder));
    for (int index = 0; index < files; ++index) {
        QFile file(QStringLiteral("%1/f%2/c%3.oxlf").arg(root).arg(index % folders).arg(index));
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        const int size = 1 + index % 97;
        file.write(QByteArray(size, 'c'));
        total += size;
    }
    return total;
}

// Median milliseconds of a warm measurement; -1 when a result is wrong.
double medianMilliseconds(const QString &root, qint64 expected)
{
    if (LocalFolders::size(root) != expected)
        return -1;
    std::vector<double> times;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        const qint64 size = LocalFolders::size(root);
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (size != expected)
            return -1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main()
{
    double milliseconds[2] = {};
    const int counts[2] = {20000, 40000};
    for (int step = 0; step < 2; ++step) {
        QTemporaryDir cache;
        const qint64 expected = fillCache(cache.path(), counts[step]);
        milliseconds[step] = expected < 0 ? -1 : medianMilliseconds(cache.path(), expected);
        if (milliseconds[step] < 0) {
            std::fprintf(stderr, "measuring %d files failed\n", counts[step]);
            return 1;
        }
        std::printf("%d files in %d folders: %.1f ms\n", counts[step], folders, milliseconds[step]);
    }
    std::printf("ratio 40,000 / 20,000: %.2f\n", milliseconds[1] / milliseconds[0]);
    return 0;
}
