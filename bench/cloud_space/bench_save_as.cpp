// Save-as of a 50 MB file on the cloud-space page with 600 rows listed,
// against the bare downloader writing the same file: the time until the row
// shows its outcome, and the time of DownloadReq::downloadFile alone. Every
// progress report reaches the row (and the list view) on the GUI thread.
// The page is the built plug-in (build/bin/libNubra.so); both fetch from a
// local HTTPS fake.
#include "CloudFixture.h"

#include "DownloadReq.h"
#include "SpaceBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>

namespace {

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

constexpr int Rows = 600;
// 50 shifted left by 20 bits is 52,428,800 bytes.
constexpr qint64 FileBytes = qint64(50) << 20;
constexpr int Rounds = 5;

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with five
// values it picks index 2, the true middle.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_save_as"));
    if (!CloudFixture::get().start()) {
        std::fprintf(stderr, "the fake server could not start\n");
        return 1;
    }
    // The tests' short idle time-out would measure the machine's load, not the transfer.
    qputenv("TAVLO_IDLE_TIMEOUT_MS", "30000");
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // /dev/shm is normally held in memory, which keeps disk speed out of both timings; the
    // temporary folder is the fallback. The directory and the files in it go when main returns.
    QTemporaryDir work((shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) +
                       QStringLiteral("/bench_save_as-XXXXXX"));
    const QString source = work.filePath(QStringLiteral("source.oxlf"));
    {
        // Resizing sets the length without writing 50 MB of data; the file reads back as zeros.
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(FileBytes))
            return 1;
    }
    const QString address = CloudFixture::get().cloud.baseUrl().toString() + QStringLiteral("/files/big.oxlf");
    const QByteArray listing = SpaceBench::pageOf(Rows, QStringLiteral("50MB"));
    // The handler copies the paths and the listing, so it does not depend on main's locals. The
    // file and the address lookup are matched first; whatever else is asked for gets the listing.
    CloudFixture::get().cloud.setHandler([=](const RecordedRequest &request) {
        if (request.path == QLatin1String("/files/big.oxlf")) {
            FakeResponse file;
            file.bodyFile = source;
            return file;
        }
        // The reply hands out the same address the bare download uses, so both sides fetch the
        // same file.
        if (request.path.endsWith(QLatin1String("/downloadResource")))
            return FakeResponse::json(json({{"state", "1"}, {"code", "成功"}, {"data", address}}));
        return FakeResponse::json(listing);
    });

    NubraInterface *page = SpaceBench::loadPage();
    if (!page)
        return 1;
    page->setToken(QStringLiteral("bench"));
    // Stops the run with a reason; the page goes before the application.
    const auto fail = [page](const char *reason) {
        std::fprintf(stderr, "%s\n", reason);
        delete page;
        // Pool work must be over before main returns and the application object goes. The constant
        // 1 lets callers write "return fail(...)".
        QThreadPool::globalInstance()->waitForDone();
        return 1;
    };
    // The page's objects are reached by object name, property and invokeMethod, so the bench needs
    // none of their class headers.
    QObject *view = page->rootObject()->findChild<QObject *>(QStringLiteral("coursewareView"));
    QObject *manager = view->property("manager").value<QObject *>();
    QObject *model = manager->property("fileModel").value<QObject *>();
    // If the call cannot be made, n stays 0 and the wait below times out.
    const auto count = [model] {
        int n = 0;
        QMetaObject::invokeMethod(model, "count", Q_RETURN_ARG(int, n));
        return n;
    };
    if (!SpaceBench::spinUntil([&] { return count() == Rows; }))
        return fail("the rows were not listed");
    // Stays null when the call fails, which the check after it catches.
    QObject *row = nullptr;
    // The row object, typed as the model's own row class (a QObject).
    QMetaObject::invokeMethod(model, "get", QGenericReturnArgument("AbstractCommonModelItem*", &row), Q_ARG(int, 3));
    if (!row)
        return fail("no row");
    // The spy counts each progress signal of this one row; it is cleared every round, so the
    // figure printed at the end covers the last round alone.
    QSignalSpy reports(row, SIGNAL(downloadProgressChanged()));

    QList<double> bare, saveAs;
    for (int round = 0; round < Rounds; ++round) {
        const QString bareTarget = work.filePath(QStringLiteral("bare.oxlf"));
        QElapsedTimer clock;
        clock.start();
        // The download runs on a pool thread while this thread keeps handling events, the same way
        // the save-as is waited for. The lambda borrows address and bareTarget; after a time-out,
        // result() blocks until the worker has finished, so neither is gone while in use.
        QFuture<QVariantMap> fetched =
            QtConcurrent::run([&] { return DownloadReq().downloadFile(address, bareTarget); });
        if (!SpaceBench::spinUntil([&] { return fetched.isFinished(); }, 60000) ||
            fetched.result().value(QStringLiteral("state")).toString() != QLatin1String("1"))
            return fail(qPrintable(QStringLiteral("the bare download failed: ") +
                                   fetched.result().value(QStringLiteral("code")).toString()));
        bare << clock.nsecsElapsed() / 1e6;

        // From the second round on, the row may still show the last "success". Starting then would
        // let the outcome check below match at once and time nothing.
        if (!SpaceBench::spinUntil(
                [&] { return row->property("downloadState").toString() == QLatin1String("normal"); }))
            return fail("the row did not return to normal");
        reports.clear();
        const QString saveTarget = work.filePath(QStringLiteral("saved.oxlf"));
        clock.restart();
        // Index 3 is the row fetched above, so the state and the reports watched belong to this
        // download.
        QMetaObject::invokeMethod(manager, "downloadFile", Q_ARG(int, 3), Q_ARG(QString, saveTarget));
        // An error ends the wait too, so a failed transfer does not use up the full 60 seconds;
        // the second condition then tells success from error or time-out.
        if (!SpaceBench::spinUntil(
                [&] {
                    const QString state = row->property("downloadState").toString();
                    return state == QLatin1String("success") || state == QLatin1String("error");
                },
                60000) ||
            row->property("downloadState").toString() != QLatin1String("success"))
            return fail("the save-as failed");
        saveAs << clock.nsecsElapsed() / 1e6;
        // The row's state alone does not prove the file is whole, so its size is compared as well,
        // after the clock has been read.
        if (QFileInfo(saveTarget).size() != FileBytes)
            return fail("the saved file is short");
    }
    const double bareMs = median(bare);
    const double saveMs = median(saveAs);
    std::printf("50 MB from the local HTTPS fake, %d rows listed (median of %d):\n", Rows, Rounds);
    std::printf("  bare DownloadReq::downloadFile(url, path): %.1f ms\n", bareMs);
    std::printf("  save-as until the row shows its outcome:   %.1f ms\n", saveMs);
    std::printf("  ratio: %.2f (goal <= 1.3); %d progress reports applied to the row in the last run\n",
                saveMs / bareMs, int(reports.count()));
    // Same order as in fail: the page first, then the pool, then the application as main returns.
    delete page;
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
