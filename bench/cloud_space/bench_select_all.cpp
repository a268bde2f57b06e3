// Select-all on the cloud-space page: the time from allCheckFile() until the
// view's checked count has settled, for 150 and 600 listed rows. The page is
// the built plug-in (build/bin/libNubra.so), listing from a local HTTPS fake.
#include "CloudFixture.h"

#include "NubraInterface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>
#include <QQuickItem>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

namespace {

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

QByteArray pageOf(int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"id", QString::number(i)},
                                {"resourceName", QStringLiteral("课件%1").arg(i)},
                                {"isFolder", 0},
                                {"updateTime", "2026-12-01 08:30:00"},
                                {"fileSizeName", "1.2MB"}});
    const QJsonObject reply{
        {"state", "1"}, {"code", "成功"}, {"data", QJsonObject{{"isLastPage", true}, {"list", list}}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Spins the event loop until `done` holds (or 20 s have passed).
template <typename Done> bool spinUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Median milliseconds of select-all and unselect-all on `rows` rows.
double measure(NubraInterface *page, int rows)
{
    CloudFixture::get().cloud.setHandler(
        [body = pageOf(rows)](const RecordedRequest &) { return FakeResponse::json(body); });
    QObject *view = page->rootObject()->findChild<QObject *>(QStringLiteral("coursewareView"));
    QObject *manager = view->property("manager").value<QObject *>();
    QObject *model = manager->property("fileModel").value<QObject *>();
    QMetaObject::invokeMethod(manager, "reSearch");
    const auto count = [model] {
        int n = 0;
        QMetaObject::invokeMethod(model, "count", Q_RETURN_ARG(int, n));
        return n;
    };
    if (!spinUntil([&] { return count() == rows; }))
        return -1;
    // Let the view count the new rows before timing.
    if (!spinUntil([&] { return view->property("checkedCount").toInt() == 0; }))
        return -1;

    QList<double> times;
    for (int round = 0; round < 10; ++round) {
        const int expected = round % 2 == 0 ? rows : 0;
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(manager, "allCheckFile");
        if (!spinUntil([&] { return view->property("checkedCount").toInt() == expected; }))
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
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libNubra.so"));
    auto *page = qobject_cast<NubraInterface *>(loader.instance());
    if (!page) {
        std::fprintf(stderr, "libNubra.so: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    page->resize(1600, 900);
    page->show();

    const double small = measure(page, 150);
    const double large = measure(page, 600);
    std::printf("select-all until the checked count settles (median of 10):\n");
    std::printf("  150 rows: %.2f ms\n  600 rows: %.2f ms\n  ratio 600/150: %.2f\n", small, large, large / small);
    delete page;
    QThreadPool::globalInstance()->waitForDone();
    return small < 0 || large < 0 ? 1 : 0;
}
