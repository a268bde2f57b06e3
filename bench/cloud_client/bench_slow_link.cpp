// Transfers over a slow or hostile line under the program's own time-outs
// (the idle time, the pace and its window, the backstop, the request and
// conversion times): each row one transfer against the local fakes. The
// trickling rows pace the fake itself; the rows of whole files need a slow
// line, which a private network namespace with a shaped loopback gives
// (as root; nothing outside the namespace is touched):
//   unshare -n sh -c 'ip link set lo up &&
//     tc qdisc add dev lo root tbf rate 256kbit burst 16kbit latency 400ms &&
//     build/bench/bench_slow_link 1'
// With a row's number it runs that row alone; without, every row at once,
// each on its own pool thread (the shaped rows then share the line). Prints
// each row's outcome and time.
#include "CloudFixture.h"

#include "AlibabaCloudReq.h"
#include "CheckedNetworkAccess.h"
#include "ClientSettings.h"
#include "DownloadReq.h"
#include "Global.h"
#include "HttpReq.h"
#include "OssPutClient.h"
#include "QAESEncryption.h"
#include "ReplyWaiter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using TestSupport::FakeHttpServer;
using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

FakeResponse paced(int size, int piece, int intervalMs, bool withLength)
{
    FakeResponse response;
    response.body = QByteArray(size, 'p');
    response.chunkSize = piece;
    response.chunkIntervalMs = intervalMs;
    response.omitContentLength = !withLength;
    return response;
}

// The cloud server's answer to the upload check: credentials for the fake
// storage service, encrypted with the shared key.
FakeResponse uploadCheck()
{
    const QByteArray credentials = QJsonDocument(QJsonObject{{"accessKeyId", "id"},
                                                             {"accessKeySecret", "secret"},
                                                             {"region", CloudFixture::storageRegion},
                                                             {"host", "https://files.example.com"},
                                                             {"bucketName", "bucket"},
                                                             {"securityToken", "token"},
                                                             {"dir", "d"}})
                                       .toJson(QJsonDocument::Compact);
    const QByteArray iv = "abcdef0123456789";
    const QByteArray options = QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, credentials,
                                                     CloudFixture::credentialsKey, iv, QAESEncryption::PKCS7)
                                   .toBase64();
    return FakeResponse::json("{\"state\":\"1\",\"data\":{\"ossOptions\":\"" + options + "\",\"secretIv\":\"" + iv +
                              "\"}}");
}

QString outcomeOf(const QVariantMap &reply)
{
    const QString state = reply.value(QStringLiteral("state")).toString();
    return state == QLatin1String("1") ? QStringLiteral("finished")
                                       : QStringLiteral("failed (%1 %2)").arg(state, reply.value("code").toString());
}

// One GET as a QML engine's loader (no time of its own) or an API call (the
// request time) makes it.
QString fetch(const QString &address, int totalMs, int idleMs)
{
    CheckedNetworkAccess manager;
    manager.setTransferTimeout(idleMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    const ReplyWaiter::Result result = ReplyWaiter(totalMs, 0).wait(reply.get());
    return result.failed() ? QStringLiteral("failed (%1)").arg(result.errorText) : QStringLiteral("finished");
}

struct Row
{
    const char *name;
    std::function<QString()> run;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_slow_link"));
    CloudFixture &fixture = CloudFixture::get();
    if (!fixture.start()) {
        std::fprintf(stderr, "the fake servers could not start\n");
        return 1;
    }
    // The program's own time-outs, not the tests' short ones.
    for (const char *name :
         {"TAVLO_REQUEST_TIMEOUT_MS", "TAVLO_CONVERSION_TIMEOUT_MS", "TAVLO_IDLE_TIMEOUT_MS", "TAVLO_MAX_REPLY_BYTES"})
        qunsetenv(name);
    const ClientSettings settings = ClientSettings::load();
    std::printf("pace: %d bytes/s over %d s, idle time %d s, backstop %d h, request time %d s\n",
                settings.minBytesPerSecond, settings.minRateWindowMs / 1000, settings.idleTimeoutMs / 1000,
                settings.backstopMs / 3600000, settings.requestTimeoutMs / 1000);

    QTemporaryDir work;
    const auto makeFile = [&work](const QString &name, int bytes) {
        QFile file(work.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'c')) == bytes ? file.fileName()
                                                                                              : QString();
    };
    const QString small = makeFile(QStringLiteral("small.oxlf"), 3000000);
    const QString large = makeFile(QStringLiteral("large.oxlf"), 50000000);
    const QString slides = makeFile(QStringLiteral("slides.pptx"), 100000);
    if (small.isEmpty() || large.isEmpty() || slides.isEmpty())
        return 1;

    fixture.cloud.setHandler([](const RecordedRequest &) { return uploadCheck(); });
    fixture.storage.setHandler([](const RecordedRequest &) { return FakeResponse{200, QByteArray(), {}}; });
    // A second storage service that reads a byte a second.
    FakeHttpServer sluggish;
    sluggish.setTls(fixture.tls.certificate, fixture.tls.key);
    sluggish.setReadPace(1);
    if (!sluggish.start())
        return 1;
    sluggish.setHandler([](const RecordedRequest &) { return FakeResponse{200, QByteArray(), {}}; });

    FakeHttpServer &plain = fixture.plain;
    plain.setResponse("GET", QStringLiteral("/stated"), paced(5000000, 0, 0, true));
    plain.setResponse("GET", QStringLiteral("/unstated"), paced(5000000, 0, 0, false));
    plain.setResponse("GET", QStringLiteral("/byte-a-second"), paced(1000, 1, 1000, true));
    plain.setResponse("GET", QStringLiteral("/byte-every-29-s"), paced(1000, 1, 29000, true));
    plain.setResponse("GET", QStringLiteral("/stalls"), paced(1000, 1, 3600000, true));
    plain.setResponse("POST", QStringLiteral("/recvPPT"), paced(1000, 1, 1000, true));
    const QString base = plain.baseUrl().toString();

    const QList<Row> rows{
        {"3 MB courseware upload (import)", [&] { return outcomeOf(AlibabaCloudReq::instance()->uploadFile(small)); }},
        {"50 MB courseware upload (import)", [&] { return outcomeOf(AlibabaCloudReq::instance()->uploadFile(large)); }},
        {"5 MB download, length stated, to a file",
         [&] { return outcomeOf(DownloadReq().downloadFile(base + "/stated", work.filePath("stated.oxlf"))); }},
        {"5 MB download, no length stated, to memory",
         [&] { return outcomeOf(DownloadReq().downloadFile(base + "/unstated")); }},
        {"3 MB put that the server reads at 1 byte/s",
         [&] {
             const PutObjectOutcome put =
                 OssPutClient(settings.idleTimeoutMs)
                     .putObject(QStringLiteral("https://127.0.0.1:%1").arg(sluggish.port()), {"id", "secret", "token"},
                                QStringLiteral("bucket"), QStringLiteral("d/slow.oxlf"), small);
             return put.stored ? QStringLiteral("finished")
                               : QStringLiteral("failed (%1: %2)").arg(put.code, put.message);
         }},
        {"download, one byte a second", [&] { return outcomeOf(DownloadReq().downloadFile(base + "/byte-a-second")); }},
        {"download, one byte every 29 s",
         [&] { return outcomeOf(DownloadReq().downloadFile(base + "/byte-every-29-s")); }},
        {"download, a first byte, then nothing",
         [&] { return outcomeOf(DownloadReq().downloadFile(base + "/stalls")); }},
        {"QML engine's access, one byte a second",
         [&] { return fetch(base + "/byte-a-second", 0, settings.idleTimeoutMs); }},
        {"QML engine's access, one byte every 29 s",
         [&] { return fetch(base + "/byte-every-29-s", 0, settings.idleTimeoutMs); }},
        {"API call, one byte a second", [&] { return fetch(base + "/byte-a-second", settings.requestTimeoutMs, 0); }},
        {"conversion answer, one byte a second", [&] { return outcomeOf(HttpReq::instance()->recvPPT(slides)); }},
    };
    QList<int> chosen;
    const int only = argc > 1 ? QByteArray(argv[1]).toInt() : 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (only == 0 || only == i + 1)
            chosen.append(i);
    }
    QThreadPool::globalInstance()->setMaxThreadCount(rows.size() + 2);
    QList<QFuture<QString>> runs;
    QVector<qint64> tookMs(rows.size());
    for (const int i : qAsConst(chosen)) {
        runs.append(QtConcurrent::run([&rows, &tookMs, i] {
            QElapsedTimer clock;
            clock.start();
            const QString outcome = rows.at(i).run();
            tookMs[i] = clock.elapsed();
            return outcome;
        }));
    }
    for (QFuture<QString> &run : runs) {
        while (!run.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    for (int n = 0; n < chosen.size(); ++n) {
        const int i = chosen.at(n);
        std::printf("%2d %-44s %7.1f s  %s\n", i + 1, rows.at(i).name, tookMs.at(i) / 1000.0,
                    qPrintable(runs.at(n).result()));
    }
    return 0;
}
