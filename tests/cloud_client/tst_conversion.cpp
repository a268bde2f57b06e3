// Document conversion against the fake conversion server.
#include "CloudFixture.h"
#include "TestRegistry.h"
#include "ZipFixture.h"

#include "Global.h"
#include "HttpReq.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

// A request answered with this ends only through the client's own time limit.
FakeResponse stalled()
{
    FakeResponse response;
    response.hang = true;
    return response;
}

} // namespace

// Each test sets one answer on the fake server and calls recvPPT, which blocks and returns a map:
// state "1" with the file's path in data, or state "2" with a message in code. The server, the
// temp directory and the token are shared by the whole process, so init() puts them back before
// every test and every data row.
class ConversionTest : public QObject
{
    Q_OBJECT

    CloudFixture &fixture = CloudFixture::get();
    // Holds the test's own files, apart from the temp directory that init() deletes.
    QTemporaryDir work;
    QString source;
    QByteArray courseware;

    // Lists what the conversions left behind. A directory that does not exist gives an empty list,
    // so this also works right after init().
    QStringList tempFiles() const { return QDir(Global::instance()->tempDir()).entryList(QDir::Files); }

    void answer(const FakeResponse &response)
    {
        // The response is captured by value, since the handler runs after answer() has returned.
        fixture.plain.setHandler([response](const RecordedRequest &) { return response; });
    }

private slots:
    void initTestCase()
    {
        source = work.filePath(QStringLiteral("lesson.pptx"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The zero bytes near the end show that the upload is binary. sizeof - 1 keeps them and
        // drops only the terminator, whereas a length found by strlen would stop at the first of
        // them.
        static const char document[] = "PK\x03\x04 not really a presentation \x00\x01\x02";
        file.write(document, sizeof(document) - 1);
        file.close();
        const QString oxlf = work.filePath(QStringLiteral("answer.oxlf"));
        // A real archive with a slide in it; the failure rows show that an answer with only the
        // zip signature is refused.
        QVERIFY(TestSupport::ZipFixture()
                    .add(QStringLiteral("xml/1.xml"), "<slide/>")
                    .add(QStringLiteral("media/a.png"), "png")
                    .write(oxlf));
        QFile answerFile(oxlf);
        QVERIFY(answerFile.open(QIODevice::ReadOnly));
        courseware = answerFile.readAll();
    }

    void init()
    {
        fixture.reset();
        QDir(Global::instance()->tempDir()).removeRecursively();
        // With a token set, its absence from the conversion request means something.
        Global::instance()->setToken(QStringLiteral("token-C"));
    }

    // The same source is converted twice, and the second result must not reuse or overwrite the
    // first file.
    void convertsIntoANewFileEachTime()
    {
        answer(FakeResponse{200, courseware, {}});
        QSignalSpy overdue(HttpReq::instance(), &HttpReq::loginOverdue);
        const QVariantMap first = HttpReq::instance()->recvPPT(source);
        const QVariantMap second = HttpReq::instance()->recvPPT(source);

        QCOMPARE(first.value("state").toString(), QStringLiteral("1"));
        // A QVariantMap returns its keys sorted, so the order here is fixed. A success carries no
        // "code".
        QCOMPARE(first.keys(), (QStringList{"data", "state"}));
        const QString path = first.value("data").toString();
        // The directory is escaped because a path may contain characters that mean something in a
        // pattern. The file name must be a UUID without braces.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^%1/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.oxlf$")
                         .arg(QRegularExpression::escape(Global::instance()->tempDir())))
                     .match(path)
                     .hasMatch(),
                 qPrintable(path));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), courseware);
        QVERIFY(second.value("data").toString() != path);
        // Exactly the two results: no partial or helper file stays behind.
        QCOMPARE(tempFiles().size(), 2);
        QCOMPARE(overdue.count(), 0);

        const RecordedRequest sent = fixture.plain.requests().value(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QStringLiteral("/recvPPT"));
        QVERIFY(!sent.headers.contains("token"));
        QFile original(source);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(sent.body, original.readAll());
    }

    // The server may work on the file for the conversion time (2 s here)
    // before its answer begins; from its first line on, the answer keeps the
    // pace's own window (1 s here).
    void theServerMayThinkBeforeItAnswers()
    {
        const ScopedPaceWindow window(1000);
        FakeResponse late{200, courseware, {}};
        // Chosen between the two limits: longer than the window of 1000 ms, so a client that
        // applied it to the wait would fail, and shorter than the conversion time.
        late.delayMs = 1500;
        answer(late);
        QElapsedTimer clock;
        clock.start();
        const QVariantMap reply = HttpReq::instance()->recvPPT(source);
        QCOMPARE(reply.value("state").toString(), QStringLiteral("1"));
        QVERIFY2(clock.elapsed() >= 1500, QByteArray::number(clock.elapsed()).constData());
    }

    // The rows fail at different stages: the status, the content, then the time. A 500 fails even
    // with a zip signature in its body, and a 200 fails unless its body is an archive with slides.
    void failuresWriteNothing_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::newRow("404") << FakeResponse{404, QByteArray(), {}};
        QTest::newRow("500 with a courseware body") << FakeResponse{500, QByteArray("PK\x03\x04", 4), {}};
        QTest::newRow("empty answer") << FakeResponse{200, QByteArray(), {}};
        QTest::newRow("error text") << FakeResponse{200, QByteArray("conversion failed: unsupported file"), {}};
        QTest::newRow("zip without slides") << FakeResponse{200, QByteArray("PK\x03\x04garbage", 11), {}};
        QTest::newRow("stalled server") << stalled();
        // Bytes keep arriving, so the connection is never silent for long, yet the 1000 bytes
        // would take about 1000 seconds. Only a limit on the pace ends this in time.
        FakeResponse drip;
        drip.rawHead = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n";
        drip.body = QByteArray(1000, 'd');
        drip.chunkSize = 1;
        drip.chunkIntervalMs = 1000;
        QTest::newRow("an answer of one byte a second") << drip;
    }

    // Every failure gives the caller the same map, whatever its cause.
    void failuresWriteNothing()
    {
        QFETCH(FakeResponse, response);
        const ScopedPaceWindow window(1000);
        answer(response);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(HttpReq::instance()->recvPPT(source), (QVariantMap{{"state", "2"}, {"code", "网络异常"}}));
        // A server that never answers is given up after the conversion time, a
        // trickling answer after the window of its pace.
        QVERIFY2(clock.elapsed() < 8000, QByteArray::number(clock.elapsed()).constData());
        // Neither a rejected body nor a partial download may stay on disk, and the single request
        // shows that a failure is not retried.
        QCOMPARE(tempFiles(), QStringList());
        QCOMPARE(fixture.plain.requestCount(), 1);
    }

    // A source that cannot be opened fails with the same map as a network error, but before any
    // request goes out.
    void missingSourceSendsNothing()
    {
        QCOMPARE(HttpReq::instance()->recvPPT(work.filePath(QStringLiteral("gone.pptx"))),
                 (QVariantMap{{"state", "2"}, {"code", "网络异常"}}));
        QCOMPARE(fixture.plain.requestCount(), 0);
    }
};

TAVLO_TEST_CLASS(ConversionTest);

#include "tst_conversion.moc"
