// The move picker's folder tree: FileDirTree::build on 1,000 and 4,000
// folders (each under the root or under a random earlier folder, seeded),
// median of 15 builds each.
#include "tree/FileDirTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QVariantList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Parents come only from earlier indexes, so the list has no cycles and no unknown parent ids. The
// fixed seed gives the same folders on each run, which keeps runs comparable.
QVariantList folders(int count)
{
    QRandomGenerator random(20261214);
    QVariantList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        // bounded(i + 1) yields 0 to i, so the parent lies between -1 and i - 1. Folder 0 must go
        // under the root; folder 5 may go there or under f0 to f4.
        const int parent = int(random.bounded(i + 1)) - 1; // -1 is the root
        list.append(QVariantMap{{"id", QStringLiteral("f%1").arg(i)},
                                {"parentId", parent < 0 ? QStringLiteral("0") : QStringLiteral("f%1").arg(parent)},
                                {"resourceName", QStringLiteral("文件夹%1").arg(i)}});
    }
    return list;
}

// A node without children still counts as 1.
int countNodes(const QVariantMap &node)
{
    int nodes = 1;
    const QVariantList children = node.value("children").toList();
    for (const QVariant &child : children)
        nodes += countNodes(child.toMap());
    return nodes;
}

// Median milliseconds of one build.
double measure(int count)
{
    const QVariantList list = folders(count);
    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QVariantMap root = FileDirTree::build(list, QStringLiteral("我的课件"));
        times.push_back(clock.nsecsElapsed() / 1e6);
        // The root is a node too, so 1,000 folders must give 1,001. The count runs after the clock
        // was read and costs the timing nothing.
        if (countNodes(root) != count + 1) {
            std::fprintf(stderr, "the tree of %d folders lost folders\n", count);
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double small = measure(1000);
    const double large = measure(4000);
    // A failed size reports -1, so this check must precede the ratio.
    if (small < 0 || large < 0)
        return 1;
    std::printf("folder tree, 1,000 folders: %.2f ms\n", small);
    std::printf("folder tree, 4,000 folders: %.2f ms\n", large);
    // Linear growth would give about 4, quadratic growth about 16.
    std::printf("ratio 4,000 / 1,000: %.2f (goal <= 5, and 4,000 under 50 ms)\n", large / small);
    return 0;
}
