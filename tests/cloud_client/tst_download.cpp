// File downloads: progress, failures, redirects, time-outs and cancelling.
#include "CloudFixture.h"
#include "CpuTime.h"

#include "DownloadReq.h"
#include "FileSizeLimit.h"
#include "Global.h"

#include "TestRegistry.h"
#include "TestTiming.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <sys/resource.h>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

// Tests mostly compare this map and the two below with a whole reply, so a failure that also
// carried "data" or any other key would not match.
const QVariantMap networkError{{"state", "2"}, {"code", "网络异常"}};
const QVariantMap timedOut{{"state", "2"}, {"code", "下载超时，请检查网络"}};
// A cancelled download has a state of its own, "3", so a caller can tell it from the failures,
// which share "2" and differ in their "code".
const QVariantMap cancelled{{"state", "3"}, {"code", "取消下载"}};
// The window of the pace in the slow-link tests (a minute in the program).
constexpr int PaceWindowMs = 2000;

// Describes a body of `size` bytes sent `chunk` bytes at a time, `intervalMs` apart. The first
// piece needs no wait, so slowBody(5, 1, 500) lasts four gaps, about 2 s. Without `withLength` the
// head states no length and the client cannot know the total.
FakeResponse slowBody(int size, int chunk, int intervalMs, bool withLength = true)
{
    FakeResponse response;
    response.body = QByteArray(size, 'c');
    response.chunkSize = chunk;
    response.chunkIntervalMs = intervalMs;
    response.omitContentLength = !withLength;
    return response;
}

// Gives the highest resident size the process has reached so far. It never goes down, so a caller
// takes it before and after a step and looks at the difference.
qint64 peakMemoryBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the factor. The cast comes first so that the product
    // is computed in 64 bits.
    return qint64(usage.ru_maxrss) * 1024;
}

FakeResponse redirectTo(const QString &location, int status = 302)
{
    FakeResponse response;
    response.status = status;
    response.body = "moved";
    // An empty `location` leaves the header out altogether, which is how outcomes_data() gets a
    // redirect that leads nowhere.
    if (!location.isEmpty())
        response.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    return response;
}

} // namespace

// Each test scripts replies on the servers of the shared fixture, runs DownloadReq against them
// and checks the reply map, often together with what the server saw. Calls that must be cancelled
// or watched run in a pool thread; the others block the test's own thread.
class DownloadTest : public QObject
{
    Q_OBJECT

    CloudFixture &fixture = CloudFixture::get();

    QString plainUrl(const QString &path) const { return fixture.plain.baseUrl().toString() + path; }

    // Waits, with the event loop running, until `server` has seen `count` requests.
    bool waitForRequests(TestSupport::FakeHttpServer &server, int count) { return server.waitForRequests(count, 5000); }

private slots:
    // Qt Test runs this before every test function and every data row. The request counts and the
    // waits for a first request depend on starting from a reset fixture.
    void init()
    {
        fixture.reset();
        // With a token set, the check in downloadsWithProgress() that no "token" header went out
        // means something; without one it could pass for the wrong reason.
        Global::instance()->setToken(QStringLiteral("token-D"));
    }

    void downloadsWithProgress_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("Content-Length") << true;
        QTest::newRow("no Content-Length") << false;
    }

    // The download runs in a pool thread while this thread keeps its event loop going, so the
    // progress signals cross threads and arrive here through the queue.
    void downloadsWithProgress()
    {
        QFETCH(bool, withLength);
        fixture.plain.setResponse("GET", QStringLiteral("/files/lesson.oxlf"), slowBody(30000, 10000, 100, withLength));
        DownloadReq downloader; // lives here, reports through the event queue
        QList<QPair<qint64, qint64>> reports;
        connect(&downloader, &DownloadReq::downloadProgress, this, [&reports](qint64 received, qint64 total) {
            reports.append({received, total});
        });

        // downloadFile() blocks its caller until the transfer ends. Called on this thread it would
        // keep the loop below from running.
        QFuture<QVariantMap> task =
            QtConcurrent::run([&] { return downloader.downloadFile(plainUrl(QStringLiteral("/files/lesson.oxlf"))); });
        QTRY_VERIFY_WITH_TIMEOUT(task.isFinished(), 10000);
        // The task can be finished while its last progress reports still wait in this thread's
        // queue. Delivering them now lets the check of the last report see all 30000 bytes.
        QCoreApplication::processEvents();

        const QVariantMap reply = task.result();
        // A QVariantMap keeps its keys sorted, so the order here is fixed. A success has no
        // "code".
        QCOMPARE(reply.keys(), (QStringList{"data", "state"}));
        QCOMPARE(reply.value("state").toString(), QStringLiteral("1"));
        QCOMPARE(reply.value("data").toByteArray(), QByteArray(30000, 'c'));
        // The body goes out in three pieces, but pieces may be read together, so two reports are
        // enough.
        QVERIFY(reports.size() >= 2);
        QCOMPARE(reports.last().first, qint64(30000));
        // The first report is taken because it comes while the body is still arriving. Its total
        // is the stated 30000, or -1 when the head states no length.
        const qint64 totalWhileRunning = reports.first().second;
        QCOMPARE(totalWhileRunning, withLength ? qint64(30000) : qint64(-1));
        QVERIFY(!fixture.plain.requests().value(0).headers.contains("token"));
    }

    void outcomes_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QVariantMap>("expected");
        // An empty body is a success whose "data" is present and empty. outcomes() compares the
        // keys, so leaving "data" out would fail the row.
        QTest::newRow("empty 200") << FakeResponse{200, QByteArray(), {}}
                                   << QVariantMap{{"state", "1"}, {"data", QByteArray("")}};
        QTest::newRow("404") << FakeResponse{404, "missing", {}} << networkError;
        QTest::newRow("403") << FakeResponse{403, "denied", {}} << networkError;
        // A 302 with no target cannot be followed, and its own body "moved" must not be passed off
        // as the file.
        QTest::newRow("redirect without a Location") << redirectTo(QString()) << networkError;
        QTest::newRow("304") << FakeResponse{304, QByteArray(), {}} << networkError;
        // Chunk sizes are hexadecimal: 5 bytes "hello", then A, that is 10, bytes ", world!!!", 15
        // in all. The extension after the first size and the trailer after the last chunk must not
        // end up in the data.
        QTest::newRow("chunked, with an extension and a trailer")
            << FakeResponse::chunked("5;name=x\r\nhello\r\nA\r\n, world!!!\r\n0\r\nX-Check: 1\r\n\r\n")
            << QVariantMap{{"state", "1"}, {"data", QByteArray("hello, world!!!")}};
        // The closing zero chunk alone makes a complete body of no bytes, unlike a body that ends
        // without it.
        QTest::newRow("chunked, empty") << FakeResponse::chunked("0\r\n\r\n")
                                        << QVariantMap{{"state", "1"}, {"data", QByteArray("")}};
    }

    // The reply is compared key by key. A key that both maps lack yields an invalid value on both
    // sides, so one set of checks serves successes and failures.
    void outcomes()
    {
        QFETCH(FakeResponse, response);
        QFETCH(QVariantMap, expected);
        fixture.plain.setResponse("GET", QStringLiteral("/outcome"), response);
        const QVariantMap reply = DownloadReq().downloadFile(plainUrl(QStringLiteral("/outcome")));
        QCOMPARE(reply.value("state"), expected.value("state"));
        QCOMPARE(reply.keys(), expected.keys());
        QCOMPARE(reply.value("code"), expected.value("code"));
        QCOMPARE(reply.value("data").toByteArray(), expected.value("data").toByteArray());
    }

    // Redirects are followed from http to http and from https to https, given up when they loop,
    // and refused when they lead from https down to http.
    void redirects()
    {
        fixture.plain.setResponse("GET", QStringLiteral("/final"), FakeResponse{200, "final body", {}});
        fixture.plain.setResponse("GET", QStringLiteral("/hop"), redirectTo(plainUrl(QStringLiteral("/final"))));
        fixture.plain.setResponse("GET", QStringLiteral("/loop"), redirectTo(plainUrl(QStringLiteral("/loop"))));
        // An https address that sends the client to plain http.
        fixture.cloud.setResponse("GET", QStringLiteral("/downgrade"), redirectTo(plainUrl(QStringLiteral("/final"))));
        fixture.cloud.setResponse("GET", QStringLiteral("/secure-final"), FakeResponse{200, "secure body", {}});
        fixture.cloud.setResponse("GET", QStringLiteral("/secure-hop"),
                                  redirectTo(fixture.cloud.baseUrl().toString() + QStringLiteral("/secure-final")));

        // One downloader makes all four requests, so a redirect that failed must leave nothing
        // behind that affects the next download.
        DownloadReq downloader;
        const QVariantMap followed = downloader.downloadFile(plainUrl(QStringLiteral("/hop")));
        QCOMPARE(followed.value("data").toByteArray(), QByteArray("final body"));
        const QVariantMap secure =
            downloader.downloadFile(fixture.cloud.baseUrl().toString() + QStringLiteral("/secure-hop"));
        QCOMPARE(secure.value("data").toByteArray(), QByteArray("secure body"));
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/loop"))), networkError);
        QCOMPARE(downloader.downloadFile(fixture.cloud.baseUrl().toString() + QStringLiteral("/downgrade")),
                 networkError);
        // The paths are gathered after all four downloads, so the count of "/final" covers the
        // allowed hop and the refused downgrade alike.
        QStringList paths;
        for (const RecordedRequest &seen : fixture.plain.requests())
            paths << seen.path;
        QCOMPARE(paths.count(QStringLiteral("/final")), 1); // only through the same-scheme hop, never the downgrade
        // A handful of hops, then the loop is given up (the network layer may resend once on a closed connection).
        QVERIFY2(paths.count(QStringLiteral("/loop")) <= 12, qPrintable(paths.join(QLatin1Char(' '))));
    }

    void onlyHttpAndHttpsAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x.oxlf");
        QTest::newRow("data") << QStringLiteral("data:text/plain,hello");
        // A path without a scheme is a relative address. It has to fail even though the plain
        // server would be asked for just such a path.
        QTest::newRow("no scheme") << QStringLiteral("/files/lesson.oxlf");
        QTest::newRow("empty") << QString();
    }

    void onlyHttpAndHttpsAddresses()
    {
        QFETCH(QString, address);
        QCOMPARE(DownloadReq().downloadFile(address), networkError);
        // A failure alone would not show that nothing was sent, so the server's own count is
        // checked too.
        QCOMPARE(fixture.plain.requestCount(), 0);
    }

    void untrustedCertificateFails()
    {
        // This certificate comes from a separate TestTls, not from the fixture's, so the client
        // has no reason to accept it.
        const TestSupport::TestTls stranger = TestSupport::TestTls::create();
        QVERIFY(stranger.isValid());
        TestSupport::FakeHttpServer impostor;
        impostor.setTls(stranger.certificate, stranger.key);
        QVERIFY(impostor.start());
        impostor.setResponse("GET", QStringLiteral("/x"), FakeResponse{200, "should not arrive", {}});
        QCOMPARE(DownloadReq().downloadFile(impostor.baseUrl().toString() + QStringLiteral("/x")), networkError);
        // The TLS handshake comes before any HTTP, so a refused certificate means the server never
        // gets to read a request.
        QCOMPARE(impostor.requestCount(), 0);
    }

    void stalledTransferTimesOut()
    {
        // Data keeps coming for longer than the idle limit: not a time-out.
        fixture.plain.setResponse("GET", QStringLiteral("/steady"), slowBody(5, 1, 500));
        // Nothing after the first piece for longer than the idle limit.
        fixture.plain.setResponse("GET", QStringLiteral("/stuck"), slowBody(2, 1, 4000));
        // The same downloader runs the steady transfer and then the stuck one, so the idle time
        // has to be counted afresh for each.
        DownloadReq downloader;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/steady"))).value("state").toString(),
                 QStringLiteral("1"));
        // Five bytes have four gaps of 500 ms, 2000 ms in all, which is more than the idle limit.
        // The 100 ms below that allow for coarse timers.
        QVERIFY(clock.elapsed() >= 1900);
        clock.restart();
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/stuck"))), timedOut);
        // The second byte would come only after 4000 ms. Ending before 3500 ms shows that the
        // client gave up by itself and did not wait for it.
        QVERIFY2(clock.elapsed() < 3500, QByteArray::number(clock.elapsed()).constData());
    }

    // A download that keeps moving finishes however slow the line; one that
    // trickles or stalls ends after the window of its pace (or its idle time,
    // 1.5 s here) and says so. 32 KiB a second is a 256 kbit/s line.
    void slowLinks_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QVariantMap>("expected"); // a success without its "data"
        QTest::addColumn<int>("atLeastMs");
        QTest::addColumn<int>("withinMs");
        // slowLinks() takes "data" out of the reply before comparing, because it differs between a
        // download to memory and one to a file.
        const QVariantMap stored{{"state", "1"}};
        // 128 KiB are 131072 bytes. At 3277 bytes every 100 ms they take 40 pieces and 39 gaps,
        // about 3.9 s, so the transfer runs well past one 2 s window and its pace is really
        // judged.
        const int lesson = 128 << 10;
        QTest::newRow("a lesson at 256 kbit/s, its length stated, to a file")
            << slowBody(lesson, 3277, 100) << true << stored << 3000 << 12000;
        QTest::newRow("a lesson at 256 kbit/s, no length stated, to memory")
            << slowBody(lesson, 3277, 100, false) << false << stored << 3000 << 12000;
        // A byte every 1000 ms stays within the idle limit of 1.5 s, so only the pace can end this
        // one: not before the window of 2000 ms is over, and by 4500 ms plus the slack.
        QTest::newRow("one byte a second")
            << slowBody(1000, 1, 1000) << false << timedOut << PaceWindowMs << PaceWindowMs + 2500;
        QTest::newRow("one byte a second, to a file")
            << slowBody(1000, 1, 1000) << true << timedOut << PaceWindowMs << PaceWindowMs + 2500;
        // The next byte is 600 s away, so here the idle limit ends the download, which may happen
        // before the pace window is over. Hence the lower bound of 1000 ms.
        QTest::newRow("a first byte, then nothing") << slowBody(1000, 1, 600000) << true << timedOut << 1000 << 4000;
    }

    void slowLinks()
    {
        QFETCH(FakeResponse, response);
        QFETCH(bool, toFile);
        QFETCH(QVariantMap, expected);
        QFETCH(int, atLeastMs);
        QFETCH(int, withinMs);
        // The window is set before the DownloadReq below is constructed, and this object stays in
        // scope until the row ends.
        const ScopedPaceWindow window(PaceWindowMs);
        fixture.plain.setResponse("GET", QStringLiteral("/slow.oxlf"), response);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("slow.oxlf"));
        QElapsedTimer clock;
        clock.start();
        const QString address = plainUrl(QStringLiteral("/slow.oxlf"));
        // With a target the bytes go to that file; without one they come back in the reply's
        // "data".
        QVariantMap reply = toFile ? DownloadReq().downloadFile(address, target) : DownloadReq().downloadFile(address);
        const qint64 tookMs = clock.elapsed();
        qInfo("state %s after %lld ms", qPrintable(reply.value("state").toString()), tookMs);
        // take() removes the key as it reads it, so what is left can be compared with `expected`
        // as a whole.
        const QVariant data = reply.take(QStringLiteral("data"));
        QCOMPARE(reply, expected);
        // A success must have delivered every byte, to the file or to memory. A time-out must
        // leave no file under the target's name, not even a partial one.
        if (expected.value("state") == "1")
            QCOMPARE(toFile ? QFileInfo(target).size() : data.toByteArray().size(), qint64(response.body.size()));
        else
            QVERIFY(!QFile::exists(target));
        QVERIFY2(tookMs >= atLeastMs, QByteArray::number(tookMs));
        // The upper bound is widened by 2 s times the machine's slowdown factor. The lower bound
        // needs no such slack, since a slow machine only takes longer.
        QVERIFY2(tookMs < withinMs + 2000 * TestSupport::Slowdown, QByteArray::number(tookMs));
    }

    // A download to a file may be as large as its stated length: the head of
    // a 5 GiB file is taken and its body written until the disk (here a limit
    // on the file's size) says no. A length that no disk has room for is
    // refused before the first byte. Both fail as a local file's failure.
    void statedLengthsPastFourGibibytes_data()
    {
        QTest::addColumn<qint64>("stated");
        QTest::addColumn<bool>("bodyWritten");
        // 5 GiB are 5368709120 bytes, more than 32 bits can hold, so a length cut to 32 bits would
        // show up here.
        QTest::newRow("5 GiB") << (qint64(5) << 30) << true;
        // 2^56 bytes are 64 PiB. The row expects no body byte to be received at all.
        QTest::newRow("64 PiB, more than the disk has free") << (qint64(1) << 56) << false;
    }

    void statedLengthsPastFourGibibytes()
    {
        QFETCH(qint64, stated);
        QFETCH(bool, bodyWritten);
        QTemporaryDir dir;
        // With less room than the stated length the download would be refused before its first
        // byte, and the row is about a body that does get written. The other row needs no such
        // room.
        if (bodyWritten && QStorageInfo(dir.path()).bytesAvailable() <= stated)
            QSKIP("the temporary folder's disk has less than 5 GiB free");
        FakeResponse response;
        // The head is written by hand because it states far more bytes than the body that follows
        // it.
        response.rawHead =
            "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(stated) + "\r\nConnection: close\r\n\r\n";
        // 1 MiB is sent, four times the limit on the file's size below, so the write fails before
        // the body runs out.
        response.body = QByteArray(1 << 20, 'g');
        fixture.plain.setResponse("GET", QStringLiteral("/large.oxlf"), response);
        const QString target = dir.filePath(QStringLiteral("large.oxlf"));
        DownloadReq downloader;
        qint64 received = 0;
        connect(&downloader, &DownloadReq::downloadProgress, this,
                [&received](qint64 bytes, qint64) { received = qMax(received, bytes); });
        QVariantMap reply;
        {
            // The limit of 262144 bytes lives only in this block, so it covers the download and
            // nothing that is checked afterwards.
            const TestSupport::FileSizeLimit disk(256 << 10);
            reply = downloader.downloadFile(plainUrl(QStringLiteral("/large.oxlf")), target);
        }
        QVERIFY2(DownloadReq::isLocalFileFailure(reply), qPrintable(reply.value("code").toString()));
        // The shift binds tighter than the comparison, so this asks for at least 262144 bytes: the
        // download really ran up to the limit and did not fail on its head.
        if (bodyWritten)
            QVERIFY2(received >= 256 << 10, QByteArray::number(received));
        else
            QCOMPARE(received, qint64(0));
        // Hidden files are listed too, so a leftover partial file under a temporary name would
        // also be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void cancelDuringASlowTransfer()
    {
        // Forty bytes, one every 100 ms, take about 4 s, which leaves time to cancel in the
        // middle.
        fixture.plain.setResponse("GET", QStringLiteral("/slow"), slowBody(40, 1, 100));
        DownloadReq downloader;
        // This cancel must not be remembered, or the download started below would end as cancelled
        // straight away.
        downloader.cancelFile(); // nothing running: no effect
        QElapsedTimer clock;
        clock.start();
        QFuture<QVariantMap> task =
            QtConcurrent::run([&] { return downloader.downloadFile(plainUrl(QStringLiteral("/slow"))); });
        // Once the server has seen the request, the download is surely under way. A cancel sent
        // earlier could come before the start and have no effect.
        QVERIFY(waitForRequests(fixture.plain, 1));
        QTest::qWait(300);
        downloader.cancelFile(); // from the GUI thread
        QTRY_VERIFY_WITH_TIMEOUT(task.isFinished(), 2000);
        QCOMPARE(task.result(), cancelled);
        // The whole body would need about 4 s, so ending within 3 s shows that the cancel cut it
        // short.
        QVERIFY2(clock.elapsed() < 3000, "the cancel must not wait for the rest of the body");
    }

    void secondTaskCancelsTheFirst()
    {
        fixture.plain.setResponse("GET", QStringLiteral("/slow"), slowBody(40, 1, 100));
        fixture.plain.setResponse("GET", QStringLiteral("/quick"), FakeResponse{200, "quick", {}});
        DownloadReq shared;
        // Each task first cancels whatever the shared downloader is doing and then starts its own
        // download. The second task's cancel must end the first download but not the one it is
        // about to start.
        auto downloadTask = [&shared](const QString &url) {
            shared.cancelFile();
            return shared.downloadFile(url);
        };
        QFuture<QVariantMap> first = QtConcurrent::run(downloadTask, plainUrl(QStringLiteral("/slow")));
        // The first download has to be running before the second task starts, or the second task's
        // cancel would find nothing to stop.
        QVERIFY(waitForRequests(fixture.plain, 1));
        QTest::qWait(200);
        QFuture<QVariantMap> second = QtConcurrent::run(downloadTask, plainUrl(QStringLiteral("/quick")));
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 4000);
        QCOMPARE(first.result(), cancelled);
        QCOMPARE(second.result().value("data").toByteArray(), QByteArray("quick"));
    }

    void hostileBodiesFail_data()
    {
        QTest::addColumn<FakeResponse>("response");
        // 60 of the stated 100 bytes arrive before the connection closes. The part that came must
        // not count as the file.
        FakeResponse truncated;
        truncated.rawHead = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n";
        truncated.body = QByteArray(60, 'c');
        QTest::newRow("body shorter than its length") << truncated;
        // qCompress() puts a 4-byte length before the zlib stream. Dropping it leaves what HTTP
        // calls "deflate", so this body is validly compressed and the row fails for the coding
        // alone.
        FakeResponse compressed{200, qCompress(QByteArray(5000, 'c')).mid(4), {}};
        compressed.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        QTest::newRow("compressed although plain was asked for") << compressed;
        // 20000 lines of 14 to 18 bytes make about 349000 bytes of head, followed by a correct
        // length and body, so only the headers can be the reason to fail.
        FakeResponse flood;
        flood.rawHead = "HTTP/1.1 200 OK\r\n";
        for (int i = 0; i < 20000; ++i)
            flood.rawHead += "X-Flood-" + QByteArray::number(i) + ": x\r\n";
        flood.rawHead += "Content-Length: 5\r\nConnection: close\r\n\r\n";
        flood.body = "ccccc";
        QTest::newRow("headers over the limit") << flood;
        QTest::newRow("a million headers") << FakeResponse::headerFlood(1000000, 1, "ccccc");
        QTest::newRow("malformed chunk size") << FakeResponse::chunked("zz\r\nhello\r\n0\r\n\r\n");
        // Here five good bytes are decoded before the error shows, so data already taken in must
        // be given up again.
        QTest::newRow("malformed chunk size after a chunk")
            << FakeResponse::chunked("5\r\nhello\r\nzz\r\nworld\r\n0\r\n\r\n");
        // After the 3 bytes "hel" a line end is due, but "lo" follows.
        QTest::newRow("chunk longer than its size") << FakeResponse::chunked("3\r\nhello\r\n0\r\n\r\n");
        // The chunk itself is whole; what is missing is the zero chunk that marks the end, so the
        // client cannot know that the body is complete.
        QTest::newRow("chunked body cut after a chunk") << FakeResponse::chunked("5\r\nhello\r\n");
        // The size 10 is hexadecimal, so 16 bytes are announced and 5 arrive.
        QTest::newRow("chunked body cut inside a chunk") << FakeResponse::chunked("10\r\nhello");
    }

    void hostileBodiesFail()
    {
        QFETCH(FakeResponse, response);
        fixture.plain.setResponse("GET", QStringLiteral("/hostile"), response);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("lesson.oxlf"));
        // A file from an earlier download already stands under the target's name. A failed
        // download must neither change nor remove it.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7);
        old.close();
        // Each attempt fails as the client reads it, for what it is: one
        // given up for stalling (1.5 s here, the only time limit a download
        // has) would say so.
        DownloadReq downloader;
        // The empty entry stands for a download to memory, the second for one to the file, so each
        // row runs both ways through the same downloader.
        for (const QString &into : {QString(), target}) {
            QElapsedTimer clock;
            clock.start();
            const qint64 started = TestSupport::threadCpuMs();
            // Comparing with networkError also rules out timedOut, which has the same state but
            // another "code".
            QCOMPARE(into.isEmpty() ? downloader.downloadFile(plainUrl(QStringLiteral("/hostile")))
                                    : downloader.downloadFile(plainUrl(QStringLiteral("/hostile")), into),
                     networkError);
            const qint64 spentMs = TestSupport::threadCpuMs() - started;
            qInfo("failed %s after %lld ms of the client's CPU time, %lld ms on the clock",
                  into.isEmpty() ? "in memory" : "to a file", spentMs, clock.elapsed());
            QVERIFY2(spentMs < CloudFixture::HostileReplyCpuMs * TestSupport::Slowdown, QByteArray::number(spentMs));
        }
        // The file is read again only after both attempts, so this covers whatever either of them
        // might have done to it.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier"));
        // Only the earlier file may be there; a partial download left beside it, hidden or not,
        // would make the list longer.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lesson.oxlf"});
    }

    // The end of a cut chunked body races with the last bytes read; however
    // they meet, the download fails. Bounded in time as well as in count.
    void cutChunkedBodyNeverSucceeds()
    {
        fixture.plain.setResponse("GET", QStringLiteral("/cut"), FakeResponse::chunked("5\r\nhello\r\n"));
        DownloadReq downloader;
        QElapsedTimer clock;
        clock.start();
        int attempts = 0;
        for (; attempts < 400 && clock.elapsed() < 20000; ++attempts)
            QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/cut"))), networkError);
        // The loop may stop early on a slow machine, but fewer than 100 attempts say too little
        // about a race to let the test pass.
        QVERIFY2(attempts >= 100, QByteArray::number(attempts).constData());
    }

    void bodyOverTheMemoryLimitFails()
    {
        // The variable is set only while the downloader is constructed, so the limit has to be
        // taken in at that point and kept by the object.
        qputenv("TAVLO_MAX_MEMORY_DOWNLOAD_BYTES", "1000");
        DownloadReq downloader;
        qunsetenv("TAVLO_MAX_MEMORY_DOWNLOAD_BYTES");
        // 1001 bytes are one over the limit and must fail, while exactly 1000 still fit. The
        // second download also shows that the refusal leaves the downloader usable.
        fixture.plain.setResponse("GET", QStringLiteral("/big"), FakeResponse{200, QByteArray(1001, 'b'), {}});
        fixture.plain.setResponse("GET", QStringLiteral("/fits"), FakeResponse{200, QByteArray(1000, 'f'), {}});
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/big"))), networkError);
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/fits"))).value("data").toByteArray(),
                 QByteArray(1000, 'f'));
    }

    // A body far larger than the memory it may take goes to the file as it
    // arrives: the file holds exactly the bytes sent, and the process grew by
    // much less than the body.
    void downloadToAFileStreams()
    {
        // On Linux /dev/shm keeps its files in memory, so the two large files need no disk. Where
        // it is missing or not writable, the ordinary temporary folder serves.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        QTemporaryDir dir((shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) +
                          QStringLiteral("/tst_cloud_client-XXXXXX"));
        const QString source = dir.filePath(QStringLiteral("source.bin"));
        // The size is 100663299 bytes. The odd 3 keep the body from ending on a round block, so a
        // lost tail would be noticed.
        const qint64 size = (qint64(96) << 20) + 3;
        {
            // The block closes the file, and so flushes it, before the server reads from it.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
            // resize() leaves the file full of zeros. Marks at its first, middle and last byte let
            // the comparison below notice bytes that were moved or lost.
            for (qint64 at : {qint64(0), size / 2, size - 1})
                QVERIFY(file.seek(at) && file.putChar(char(0x5a)));
        }
        FakeResponse response;
        // The body is named as a file and not given as a byte array, because 96 MiB held in this
        // process would distort the memory measurement.
        response.bodyFile = source;
        fixture.plain.setResponse("GET", QStringLiteral("/huge.oxlf"), response);
        const QString target = dir.filePath(QStringLiteral("huge.oxlf"));
        const qint64 peakBefore = peakMemoryBytes();
        const QVariantMap reply = DownloadReq().downloadFile(plainUrl(QStringLiteral("/huge.oxlf")), target);
        // For a download to a file, "data" holds the target's path and not the bytes.
        QCOMPARE(reply, (QVariantMap{{"state", "1"}, {"data", target}}));
        QVERIFY2(peakMemoryBytes() - peakBefore < size / 2,
                 qPrintable(QString::number(peakMemoryBytes() - peakBefore)));

        QFile sent(source), received(target);
        QVERIFY(sent.open(QIODevice::ReadOnly) && received.open(QIODevice::ReadOnly));
        // Equal sizes are checked first, so the loop below can go by the end of one file alone.
        QCOMPARE(received.size(), size);
        // Pieces of 8 MiB take the body in 13 rounds, the last one of 3 bytes, without loading
        // either file whole.
        constexpr qint64 Piece = 8 << 20;
        while (!sent.atEnd()) {
            // The position is taken before the read moves it, so the message names where the
            // differing piece starts.
            const qint64 at = sent.pos();
            if (sent.read(Piece) != received.read(Piece))
                QFAIL(qPrintable(QStringLiteral("the bytes differ in the piece at %1").arg(at)));
        }
    }

    void cancelAfterTheEndKeepsTheResult()
    {
        fixture.plain.setResponse("GET", QStringLiteral("/done"), FakeResponse{200, "done", {}});
        DownloadReq downloader;
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/done"))).value("data").toByteArray(),
                 QByteArray("done"));
        // The download is already over. Its cancel must not stay pending and end the next one,
        // which runs on the same object.
        downloader.cancelFile();
        QCOMPARE(downloader.downloadFile(plainUrl(QStringLiteral("/done"))).value("data").toByteArray(),
                 QByteArray("done"));
    }
};

TAVLO_TEST_CLASS(DownloadTest);

#include "tst_download.moc"
