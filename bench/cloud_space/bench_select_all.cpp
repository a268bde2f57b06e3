// Select-all on the cloud-space page: the time from allCheckFile() until the
// view's checked count has settled, for 150 and 600 listed rows. The page is
// the built plug-in (build/bin/libNubra.so), listing from a local HTTPS fake.
#include "CloudFixture.h"

#include "SpaceBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

namespace {

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

// Median milliseconds of select-all and unselect-all on `rows` rows.
double measure(NubraInterface *page, int rows)
{
    CloudFixture::get().cloud.setHandler([body = SpaceBench::pageOf(rows, QStringLiteral("1.2MB"))](
                                             const RecordedRequest &) { return FakeResponse::json(body); });
    QObject *view = page->rootObject()->findChild<QObject *>(QStringLiteral("coursewareView"));
    QObject *manager = view->property("manager").value<QObject *>();
    QObject *model = manager->property("fileModel").value<QObject *>();
    QMetaObject::invokeMethod(manager, "reSearch");
    const auto count = [model] {
        int n = 0;
        QMetaObject::invokeMethod(model, "count", Q_RETURN_ARG(int, n));
        return n;
    };
    if (!SpaceBench::spinUntil([&] { return count() == rows; }))
        return -1;
    // Let the view count the new rows before timing.
    if (!SpaceBench::spinUntil([&] { return view->property("checkedCount").toInt() == 0; }))
        return -1;

    QList<double> times;
    for (int round = 0; round < 10; ++round) {
        const int expected = round % 2 == 0 ? rows : 0;
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(manager, "allCheckFile");
        if (!SpaceBench::spinUntil([&] { return view->property("checkedCount").toInt() == expected; }))
            return -1;
        times << clock.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    if (!CloudFixture::get().start()) {
        std::fprintf(stderr, "the fake server could not start\n");
        return 1;
    }
    NubraInterface *page = SpaceBench::loadPage();
    if (!page)
        return 1;

    const double small = measure(page, 150);
    const double large = measure(page, 600);
    std::printf("select-all until the checked count settles (median of 10):\n");
    std::printf("  150 rows: %.2f ms\n  600 rows: %.2f ms\n  ratio 600/150: %.2f\n", small, large, large / small);
    delete page;
    QThreadPool::globalInstance()->waitForDone();
    return small < 0 || large < 0 ? 1 : 0;
}
