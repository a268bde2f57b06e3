// The fixtures other tests stand on: if these break, every area's results lie.
#include "FakeHttpServer.h"
#include "TestRegistry.h"
#include "ZipFixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>
#include <private/qzipreader_p.h>

using namespace TestSupport;

class TestSupportTest : public QObject
{
    Q_OBJECT

private:
    // Runs a local event loop until the reply finishes or ten seconds pass. The reply comes back
    // in both cases, so a timeout shows up in the caller's checks; the caller still owns it.
    static QNetworkReply *waitFor(QNetworkReply *reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // With the loop as its context, the timer's call is dropped once the loop is gone.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // A reply that has already finished will not emit the signal again, and the loop would
        // then run until the timeout.
        if (!reply->isFinished())
            loop.exec();
        return reply;
    }

private slots:
    void zipFixtureKeepsEntriesAsGiven()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.zip"));
        QVERIFY(ZipFixture()
                    .add(QStringLiteral("xml/1.xml"), "<slide/>")
                    .add(QStringLiteral("../evil.txt"), "x")
                    .addDirectory(QStringLiteral("media/"))
                    .write(path));
        QZipReader reader(path);
        QCOMPARE(reader.status(), QZipReader::NoError);
        QStringList names;
        for (const auto &info : reader.fileInfoList())
            names << info.filePath;
        QVERIFY(names.contains(QStringLiteral("xml/1.xml")));
        // QZipReader itself strips leading dots from names; the archive must
        // still hold the hostile name as written.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Zip headers hold names uncompressed, so a search of the raw bytes finds this one.
        QVERIFY(raw.readAll().contains("../evil.txt"));
        QCOMPARE(reader.fileData(QStringLiteral("xml/1.xml")), QByteArray("<slide/>"));
        // Opening a file for writing does not create its parent folders, so write() fails at the
        // open.
        QVERIFY(!ZipFixture().add(QStringLiteral("a"), "b").write(dir.filePath(QStringLiteral("missing/dir/a.zip"))));
    }

    void fakeServerRecordsAndAnswers()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setResponse("POST", QStringLiteral("/api/echo"), FakeResponse::json(R"({"state":"1"})"));

        QNetworkAccessManager manager;
        QUrl url = server.baseUrl();
        url.setPath(QStringLiteral("/api/echo"));
        // The escapes are the UTF-8 bytes of the character that the recorded query must decode to
        // below.
        url.setQuery(QStringLiteral("a=1&b=%E4%B8%AD"));
        QNetworkRequest request(url);
        request.setRawHeader("token", "secret");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // Declared after the manager, the reply is destroyed before it, so the manager does not
        // delete it a second time.
        std::unique_ptr<QNetworkReply> reply(waitFor(manager.post(request, QByteArray(R"({"id":7})"))));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), QByteArray(R"({"state":"1"})"));

        const QList<RecordedRequest> seen = server.requests();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].method, QByteArray("POST"));
        QCOMPARE(seen[0].path, QStringLiteral("/api/echo"));
        QCOMPARE(seen[0].query.queryItemValue(QStringLiteral("b"), QUrl::FullyDecoded), QStringLiteral("中"));
        // The header was sent as "token": looking it up must not depend on case.
        QCOMPARE(seen[0].header("Token"), QByteArray("secret"));
        QCOMPARE(seen[0].body, QByteArray(R"({"id":7})"));

        // Only the path changes. No response was set for it, so the server must answer 404.
        url.setPath(QStringLiteral("/nowhere"));
        std::unique_ptr<QNetworkReply> missing(waitFor(manager.get(QNetworkRequest(url))));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }

    void fakeServerSendsSlowBodiesInPieces()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        FakeResponse slow;
        // 4000 bytes in pieces of 1000 make four pieces with three pauses between them, about 300
        // ms; the check for 250 ms below leaves some slack for timers.
        slow.body = QByteArray(4000, 'x');
        slow.chunkSize = 1000;
        slow.chunkIntervalMs = 100;
        // Without a length the client cannot know the total, which is what the progress handler
        // counts on with -1.
        slow.omitContentLength = true;
        server.setResponse("GET", QStringLiteral("/file"), slow);

        QNetworkAccessManager manager;
        QUrl url = server.baseUrl();
        url.setPath(QStringLiteral("/file"));
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        int progressEvents = 0;
        connect(reply, &QNetworkReply::downloadProgress, this, [&](qint64 received, qint64 total) {
            // Qt reports the size as unknown until the transfer ends.
            if (received > 0 && total == -1)
                ++progressEvents;
        });
        std::unique_ptr<QNetworkReply> done(waitFor(reply));
        QCOMPARE(done->readAll().size(), 4000);
        // Fewer than four events are accepted, since Qt may merge pieces or hold back progress
        // signals that follow each other closely.
        QVERIFY(progressEvents >= 2);
        QVERIFY(clock.elapsed() >= 250);
    }
};

TAVLO_TEST_CLASS(TestSupportTest);
#include "tst_support_selftest.moc"
