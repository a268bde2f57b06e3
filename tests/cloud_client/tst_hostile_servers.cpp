// What a caller of the checked network access sees when a server (or a
// proxy, or a certificate) is hostile: each row one hostile reply, its
// outcome and the time it may take. The client's own limits are short here.
#include "CloudFixture.h"
#include "CodingBomb.h"
#include "CpuTime.h"
#include "MessageCapture.h"

#include "CheckedNetworkAccess.h"
#include "Global.h"
#include "HttpReq.h"
#include "ReplyLimits.h"
#include "ReplyMap.h"
#include "ReplyWaiter.h"

#include "TestRegistry.h"
#include "TestTiming.h"

#include <QElapsedTimer>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using TestSupport::FakeHttpServer;
using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

// The request's time limit and the head limit of the picture loads, the
// largest any caller sets.
constexpr int RequestLimitMs = 2000;
// 1 MiB, or 1048576 bytes. fetch() passes it to the waiter, and the row of distinct header names
// checks that it stays below it.
constexpr qint64 HeadLimitBytes = 1 << 20;
// Scheduling slack on top of a row's time, for a machine with three busy
// processes on every core.
constexpr int SlackMs = 2000;

// FailsOrBody is for replies that a client may either refuse or read correctly. What it rules out
// is the third case, a success with a wrong body.
enum class Outcome { Fails, FailsOrBody, Body };

// One row of hostileServers(). The defaults describe a request to the plain server that must fail
// within the request's limit, so a row sets just what differs. Rows that reuse the variable
// without assigning Fault() again inherit the fields set before.
struct Fault
{
    QString server = QStringLiteral("plain"); // plain, tls, selfSigned, wrongHost, expired
    QString path = QStringLiteral("/x");
    FakeResponse response;
    // The name of the variable, not its value; hostileServers() fills in the address of the fake
    // proxy.
    QByteArray proxyVariable; // set to the fake proxy for the row
    QByteArray noProxy;
    Outcome outcome = Outcome::Fails;
    QByteArray body;   // for a success
    // fetch() replaces this text with the header actually received, so it has to be written as the
    // client is expected to report it.
    QByteArray header; // "Name: value" a success carries
    QString witness;   // the server or "proxy" that must see requestLine first
    QByteArray requestLine;
    QString untouched; // the server or "proxy" that must see nothing
    // The time for one try, before the slack is added.
    int withinMs = RequestLimitMs;
    // More than one where the outcome depends on how the end of the connection meets the last
    // bytes read.
    int tries = 1;
};

// The proxy variables that libcurl reads from the environment. Upper-case HTTP_PROXY is not among
// them, since libcurl ignores that one.
const QByteArray proxyVariables[] = {"http_proxy",  "https_proxy", "all_proxy", "no_proxy",
                                     "HTTPS_PROXY", "ALL_PROXY",   "NO_PROXY"};

// The head goes out as written here, which lets a row send status lines, lengths and headers that
// a well-formed response could not express.
FakeResponse raw(const QByteArray &head, const QByteArray &body)
{
    FakeResponse response;
    response.rawHead = head;
    response.body = body;
    return response;
}

FakeResponse redirectTo(const QByteArray &location)
{
    FakeResponse response{302, "moved", {{"Location", location}}};
    return response;
}

// Frames data as one chunk with its size in hexadecimal: "hello" becomes "5\r\nhello\r\n". The
// closing zero chunk is left to the caller, and the rows on cut bodies leave it out.
QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// Distinct short names ("h0", "h1", ... "h255s"), so that a head of many
// stays within the head limit.
QByteArray distinctHeaders(int count)
{
    // Base 36 keeps the names to at most four characters after the "h". For 100000 lines that
    // gives 752012 bytes, plus 57 for the status line and the end of the head.
    QByteArray head = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < count; ++i)
        head += 'h' + QByteArray::number(i, 36) + ":\r\n";
    return head + "Content-Length: 5\r\nConnection: close\r\n\r\n";
}

using Configure = std::function<void(QNetworkAccessManager &)>;
using Call = std::function<QVariantMap()>;

// The API calls in transferCodingBombs() are compared with this whole map, so a failure has to
// look like any other network error.
const QVariantMap networkError = ReplyMap::networkError("test");

} // namespace

// These let the types travel through a QVariant, which the data columns and QFETCH need. They must
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Configure)
Q_DECLARE_METATYPE(Call)

class HostileServerTest : public QObject
{
    Q_OBJECT

    CloudFixture &fixture = CloudFixture::get();
    // Each faulty certificate has a server of its own, started once in initTestCase(), because the
    // certificate is set before a server starts. init() clears their requests between rows.
    FakeHttpServer selfSigned;
    FakeHttpServer wrongHost;
    FakeHttpServer expired;
    FakeHttpServer proxy;
    // Holds only the variables that were set when the tests began. One that is absent here is left
    // unset at the end and not set to an empty value.
    QMap<QByteArray, QByteArray> savedEnvironment;
    // The plain server's connection count as each row starts. The count is compared with this
    // value, not with zero, because connections of earlier rows may be included in it.
    int m_plainConnections = 0;

    // Turns the server names used in the rows into servers. Any name not listed, "plain" among
    // them, gives the plain server.
    FakeHttpServer &server(const QString &name)
    {
        if (name == QLatin1String("tls"))
            return fixture.cloud;
        if (name == QLatin1String("selfSigned"))
            return selfSigned;
        if (name == QLatin1String("wrongHost"))
            return wrongHost;
        if (name == QLatin1String("expired"))
            return expired;
        if (name == QLatin1String("proxy"))
            return proxy;
        return fixture.plain;
    }

    // The path is appended as it is, without escaping. An empty path gives the bare base address,
    // which is also the form the proxy variables get.
    QByteArray address(const QString &name, const QString &path = QStringLiteral("/x"))
    {
        return server(name).baseUrl().toEncoded() + path.toUtf8();
    }

    static bool startTls(FakeHttpServer &fake, const TestSupport::TestTls::Credentials &credentials)
    {
        // A null certificate means that it could not be made. Returning false stops initTestCase()
        // there, before the rows could run against a server without the intended fault.
        if (credentials.certificate.isNull())
            return false;
        fake.setTls(credentials.certificate, credentials.key);
        return fake.start();
    }

    // One request as the client's callers make it: redirects only as safe
    // as the address, a few of them, the body as sent, the client's limits.
    static ReplyWaiter::Result fetch(const QByteArray &address, QByteArray *header)
    {
        // A new manager for each call, as separate callers would have.
        // requestsShareOneConnection() depends on this.
        CheckedNetworkAccess manager;
        QNetworkRequest request(QUrl::fromEncoded(address));
        // This policy follows http to http or https and https to https, but not https to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        ReplyWaiter::requestUncompressed(request);
        // The reply is declared after its manager and so destroyed before it. Keep this order,
        // since a manager deletes the replies that still belong to it.
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        const ReplyWaiter::Result result =
            ReplyWaiter(RequestLimitMs, 0).limitSize(CloudFixture::MaxReplyBytes, HeadLimitBytes).wait(reply.get());
        // `header` goes both ways: it comes in as "Name: anything" and leaves as the name with the
        // value received. A null pointer or an empty text asks for nothing and is left alone.
        if (header && !header->isEmpty()) {
            const QByteArray name = header->left(header->indexOf(':'));
            *header = name + ": " + reply->rawHeader(name);
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startTls(selfSigned, TestSupport::TestTls::selfSigned()));
        // Issued by the fixture's own authority, which the client accepts, but for another name.
        // Only the check of the host name can refuse it.
        QVERIFY(startTls(wrongHost, fixture.tls.issue(QStringLiteral("DNS:elsewhere.invalid"), 2)));
        // The right address from the right authority, so only the validity period can be at fault
        // here.
        QVERIFY(startTls(expired, fixture.tls.issue(QStringLiteral("IP:127.0.0.1"), -1)));
        QVERIFY(proxy.start());
        // A proxy as commonly set up: tunnels only to port 443, plain http
        // forwarded (here answered by the proxy itself).
        proxy.setHandler([](const RecordedRequest &request) {
            // A CONNECT to a port other than 443 gets 403. Since the fake TLS servers listen
            // elsewhere, an https request through this proxy has to fail.
            if (request.method == "CONNECT")
                return request.target.endsWith(":443") ? FakeResponse{200, {}, {}} : FakeResponse{403, {}, {}};
            return FakeResponse{200, "through the proxy", {}};
        });
        // Saved before the first init() unsets them, so that cleanupTestCase() can put them back.
        for (const QByteArray &name : proxyVariables) {
            if (qEnvironmentVariableIsSet(name.constData()))
                savedEnvironment.insert(name, qgetenv(name.constData()));
        }
    }

    void cleanupTestCase()
    {
        // All of them are unset first, since a row may have set a variable that was not there at
        // the start and so is not among the saved ones.
        for (const QByteArray &name : proxyVariables)
            qunsetenv(name.constData());
        for (auto it = savedEnvironment.cbegin(); it != savedEnvironment.cend(); ++it)
            qputenv(it.key().constData(), it.value());
    }

    void init()
    {
        fixture.reset();
        // Taken after the reset, so that it matches the state the row starts from.
        m_plainConnections = fixture.plain.connectionCount();
        for (FakeHttpServer *fake : {&selfSigned, &wrongHost, &expired})
            fake->clearRequests();
        proxy.clearRequests();
        // A row sets its proxy variables itself, and a failed check leaves the test function at
        // once. Clearing them here keeps one row's proxy out of the next.
        for (const QByteArray &name : proxyVariables)
            qunsetenv(name.constData());
    }

    void hostileServers_data()
    {
        QTest::addColumn<Fault>("fault");
        const QByteArray hello = "hello";
        const QByteArray okHead = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n";
        const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        Fault f;

        f = Fault();
        // 100000 interim heads of 25 bytes are 2500000 bytes, more than twice the head limit if
        // they are counted together. A client may skip them or give up, so either end is accepted.
        f.response = raw(QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(100000) + okHead, hello);
        f.outcome = Outcome::FailsOrBody;
        f.body = hello;
        QTest::newRow("100,000 interim heads, then 200") << f;

        f = Fault();
        f.response = raw(distinctHeaders(100000), hello);
        // Makes sure the row tests the number of names. With a head over the limit, the request
        // could fail for its size alone.
        QVERIFY(f.response.rawHead.size() < HeadLimitBytes);
        f.outcome = Outcome::FailsOrBody;
        f.body = hello;
        f.withinMs = 1000;
        QTest::newRow("100,000 distinct header names within the head limit") << f;

        f = Fault();
        // Unlike the row above, this one must fail, and within 1000 ms plus the slack.
        f.response = FakeResponse::headerFlood(1000000, 1, hello);
        f.withinMs = 1000;
        QTest::newRow("1,000,000 header lines") << f;

        f = Fault();
        f.response = raw(chunkedHead, "zz\r\nhello\r\n0\r\n\r\n");
        QTest::newRow("malformed chunk size") << f;
        // The rest of `f` stays as set at the top of this group: from here to the size of 2^64 - 1
        // only the body changes, and each must fail.
        f.response = raw(chunkedHead, "3\r\nhello\r\n0\r\n\r\n");
        QTest::newRow("chunk longer than its size") << f;
        // One more than the largest 64-bit number. A parser that wrapped around would read it as
        // 0, the mark of the end, and report an empty body as a success.
        f.response = raw(chunkedHead, "10000000000000000\r\nhello\r\n0\r\n\r\n");
        QTest::newRow("chunk size of 2^64") << f;
        // The largest 64-bit number, which is -1 when taken as signed. Adding anything to it
        // overflows.
        f.response = raw(chunkedHead, "ffffffffffffffff\r\nhello\r\n0\r\n\r\n");
        QTest::newRow("chunk size of 2^64 - 1") << f;

        f = Fault();
        // The close of the connection races with the last bytes read, so one failure proves
        // little. The loop in hostileServers() repeats the request and requires the failure in
        // each try.
        f.tries = 400;
        f.response = raw(chunkedHead, "10\r\nhello");
        QTest::newRow("chunked body cut inside a chunk") << f;
        // The whole of "hello" arrives, and only the closing zero chunk is missing. A client that
        // took the close for the end would return a body that looks right.
        f.response = raw(chunkedHead, chunk(hello));
        QTest::newRow("chunked body cut after a whole chunk") << f;

        f = Fault();
        f.response = raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n", hello);
        QTest::newRow("Content-Length longer than the body, then close") << f;

        f = Fault();
        // The client may undo the coding or refuse it. What it must not do is hand over the coded
        // bytes as if they were the body.
        f.outcome = Outcome::FailsOrBody;
        f.body = hello;
        f.response = raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: deflate, chunked\r\nConnection: close\r\n\r\n",
                         chunk(qCompress(hello).mid(4)) + "0\r\n\r\n");
        QTest::newRow("Transfer-Encoding: deflate, chunked") << f;
        // "uryyb" is "hello" in rot13. Since `body` is "hello", a client that ignores the unknown
        // coding and returns "uryyb" fails the row.
        f.response = raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: x-rot13, chunked\r\nConnection: close\r\n\r\n",
                         chunk("uryyb") + "0\r\n\r\n");
        QTest::newRow("Transfer-Encoding the client does not know") << f;

        f = Fault();
        f.outcome = Outcome::Body;
        f.body = hello;
        // The continuation lines begin with a space and a tab. Each break and its indent must come
        // out as a single space.
        f.header = "X-Folded: first second third";
        f.response = raw("HTTP/1.1 200 OK\r\nX-Folded: first\r\n second\r\n\tthird\r\nContent-Length: 5\r\n"
                         "Connection: close\r\n\r\n",
                         hello);
        QTest::newRow("folded header line") << f;

        f = Fault();
        f.response = raw(okHead, hello);
        // Five bytes have four gaps of 2 s, so the body would take about 8 s. The request's limit
        // of 2000 ms has to hold although data keeps coming.
        f.response.chunkSize = 1;
        f.response.chunkIntervalMs = 2000;
        QTest::newRow("one byte every 2 s") << f;

        f = Fault();
        f.path = QStringLiteral("/loop");
        // The handler answers any path with this reply, so each hop leads to the same redirect,
        // until the five that fetch() allows are used up.
        f.response = redirectTo("/loop");
        f.withinMs = 1000;
        QTest::newRow("redirect loop") << f;

        f = Fault();
        f.server = QStringLiteral("tls");
        // The target is the plain server and `untouched` names it too: the downgrade must fail
        // before a request goes out, not after its answer.
        f.response = redirectTo(address(QStringLiteral("plain")));
        f.untouched = QStringLiteral("plain");
        f.withinMs = 1000;
        QTest::newRow("redirect https to http") << f;

        f = Fault();
        f.response = redirectTo("file:///etc/passwd");
        f.withinMs = 1000;
        QTest::newRow("redirect to file://") << f;

        // The first Location is empty or has a space before its colon; the second leads to plain
        // http. Whichever of the two the client goes by, the request has to fail and the plain
        // server must see nothing.
        for (const char *first : {"Location: ", "Location : /x"}) {
            f = Fault();
            f.server = QStringLiteral("tls");
            f.response =
                raw("HTTP/1.1 302 Found\r\n" + QByteArray(first) + "\r\nLocation: " + address(QStringLiteral("plain")) +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                    {});
            f.untouched = QStringLiteral("plain");
            f.withinMs = 1000;
            QTest::newRow(
                qPrintable(QStringLiteral("\"%1\", then an http Location, over TLS").arg(QLatin1String(first))))
                << f;
        }

        // None of these statuses is a redirect to follow. The target is https, which fetch()'s
        // policy would allow from plain http, so an untouched TLS server shows that the status
        // decided and not the policy.
        for (const int status : {300, 304, 305, 306, 399}) {
            f = Fault();
            f.response = FakeResponse{status, "moved", {{"Location", address(QStringLiteral("tls"))}}};
            f.outcome = Outcome::FailsOrBody;
            // A 304 has no body by definition, so the "moved" in the response must not show up as
            // one.
            f.body = status == 304 ? QByteArray() : QByteArray("moved");
            f.untouched = QStringLiteral("tls");
            f.withinMs = 1000;
            QTest::newRow(qPrintable(QStringLiteral("%1 with a Location").arg(status))) << f;
        }

        // The body has 13 bytes. A lenient parser would read 5, 5, 13 and, taking the prefix for
        // hexadecimal, 13 from these values. All four must fail, also where the guess would fit
        // the body.
        for (const char *length : {"5abc", "5 13", "13, 14", "0xd"}) {
            f = Fault();
            f.response =
                raw(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: ") + length + "\r\nConnection: close\r\n\r\n",
                    "hello, world!");
            QTest::newRow(qPrintable(QStringLiteral("Content-Length: ") + QLatin1String(length))) << f;
        }

        f = Fault();
        f.response = raw("http/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n", hello);
        QTest::newRow("status line in lower case") << f;

        f = Fault();
        // One description serves three servers. Each is named as `untouched` as well, because the
        // handshake must fail before the request is sent.
        f.response = FakeResponse{200, "should not arrive", {}};
        f.withinMs = 1000;
        for (const QString &name :
             {QStringLiteral("selfSigned"), QStringLiteral("wrongHost"), QStringLiteral("expired")}) {
            f.server = name;
            f.untouched = name;
            QTest::newRow(qPrintable(name + QStringLiteral(" certificate"))) << f;
        }

        f = Fault();
        // hostileServers() appends "?q=1" to the bare address when the path is empty. The client
        // has to supply the missing "/", so the server must see "/?q=1".
        f.path = QString();
        f.response = FakeResponse{200, hello, {}};
        f.outcome = Outcome::Body;
        f.body = hello;
        f.witness = QStringLiteral("plain");
        f.requestLine = "GET /?q=1";
        QTest::newRow("address with a query and no path") << f;

        f = Fault();
        f.server = QStringLiteral("tls");
        // The proxy refuses the tunnel with 403, as the server's port is not 443. The request must
        // then fail; falling back to a direct connection would reach the TLS server, which is to
        // stay untouched.
        f.proxyVariable = "https_proxy";
        f.response = FakeResponse{200, "direct", {}};
        f.witness = QStringLiteral("proxy");
        f.requestLine = "CONNECT 127.0.0.1:" + QByteArray::number(fixture.cloud.port());
        f.untouched = QStringLiteral("tls");
        QTest::newRow("https_proxy, to a port the proxy does not tunnel to") << f;

        f = Fault();
        // Both variables are set, and the exception has to win: the server is asked directly, with
        // just the path in the request line.
        f.proxyVariable = "http_proxy";
        f.noProxy = "127.0.0.1";
        f.response = FakeResponse{200, "direct", {}};
        f.outcome = Outcome::Body;
        f.body = "direct";
        f.witness = QStringLiteral("plain");
        f.requestLine = "GET /x";
        f.untouched = QStringLiteral("proxy");
        QTest::newRow("http_proxy, no_proxy naming the server") << f;

        f = Fault();
        // Plain http is forwarded and not tunnelled, so the proxy sees a GET with the full
        // address. A CONNECT would get its 403.
        f.proxyVariable = "http_proxy";
        f.response = FakeResponse{200, "direct", {}};
        f.outcome = Outcome::Body;
        f.body = "through the proxy";
        f.witness = QStringLiteral("proxy");
        f.requestLine = "GET " + address(QStringLiteral("plain"));
        f.untouched = QStringLiteral("plain");
        QTest::newRow("plain http through a proxy that tunnels only to 443") << f;
    }

    void hostileServers()
    {
        QFETCH(Fault, fault);
        // The handler gives the same answer for every path. That is what makes the redirect loop
        // endless and lets the row without a path use it too.
        server(fault.server).setHandler([response = fault.response](const RecordedRequest &) { return response; });
        // Set after init() has cleared the variables and before the first fetch(), whose manager
        // must find them.
        if (!fault.proxyVariable.isEmpty())
            qputenv(fault.proxyVariable.constData(), address(QStringLiteral("proxy"), QString()));
        if (!fault.noProxy.isEmpty())
            qputenv("no_proxy", fault.noProxy);
        const QByteArray target =
            fault.path.isEmpty() ? address(fault.server, QString()) + "?q=1" : address(fault.server, fault.path);

        QElapsedTimer clock;
        clock.start();
        // The bound for one try. With a slowdown of 1, a row of 1000 ms may take 3000 ms.
        const qint64 allowedMs = fault.withinMs + SlackMs * TestSupport::Slowdown;
        qint64 longestMs = 0;
        QByteArray seen;
        int attempt = 0;
        // Rows of 400 tries stop after 40 s, so that a slow machine does not hold up the whole
        // run.
        for (; attempt < fault.tries && clock.elapsed() < 40000; ++attempt) {
            QElapsedTimer one;
            one.start();
            // A fresh copy for each try, as fetch() overwrites it and fault.header must stay the
            // expected text.
            QByteArray header = fault.header;
            const ReplyWaiter::Result result = fetch(target, &header);
            longestMs = qMax(longestMs, one.elapsed());
            const QByteArray status = QByteArray::number(result.status) + ' ' + result.errorText.toUtf8();
            seen = result.failed() ? "failed: " + status : "body of " + QByteArray::number(result.bodyBytes) + " bytes";
            // Time is checked before the outcome, so a correct result that came too late also
            // fails.
            QVERIFY2(one.elapsed() <= allowedMs, QByteArray::number(one.elapsed()) + " ms");
            switch (fault.outcome) {
            case Outcome::Fails:
                QVERIFY2(result.failed(), status + " with " + result.body.left(60));
                break;
            case Outcome::FailsOrBody:
                // A failure is accepted as it is. Only a success is held to the exact body.
                if (!result.failed())
                    QCOMPARE(result.body, fault.body);
                break;
            case Outcome::Body:
                QVERIFY2(!result.failed(), status);
                QCOMPARE(result.body, fault.body);
                // In rows without a header both sides are empty, because fetch() leaves an empty
                // text untouched.
                QCOMPARE(header, fault.header);
                break;
            }
        }
        qInfo("%s (%d of %d tries, the longest %lld ms)", seen.constData(), attempt, fault.tries, longestMs);
        // At least a quarter of the tries must have run: 100 of 400, or the single one of an
        // ordinary row.
        QVERIFY2(attempt * 4 >= fault.tries, "too few tries in the time");
        if (!fault.witness.isEmpty()) {
            // The first request counts: it shows where the client turned first and in what form,
            // whatever followed.
            const QList<RecordedRequest> seen = server(fault.witness).requests();
            QVERIFY(!seen.isEmpty());
            QCOMPARE(seen.first().method + ' ' + seen.first().target, fault.requestLine);
        }
        // Checked after all tries, so a request in any one of them would be found.
        if (!fault.untouched.isEmpty())
            QCOMPARE(server(fault.untouched).requestCount(), 0);
    }

    // A reply that inflates to gigabytes through transfer codings the client
    // never asked for fails within the caller's limit, at once (inflating
    // one gigabyte alone would take the client's thread a second and more),
    // and the process stays small.
    void transferCodingBombs_data()
    {
        QTest::addColumn<bool>("conversion");
        QTest::addColumn<qint64>("inflated");
        // The count is a qint64 so that 3 shifted by 30, which is 3221225472, does not overflow an
        // int. That size is also past what a signed 32-bit counter holds.
        for (const qint64 gibibytes : {1, 3}) {
            QTest::newRow(qPrintable(QStringLiteral("API call, %1 GiB").arg(gibibytes))) << false << (gibibytes << 30);
            QTest::newRow(qPrintable(QStringLiteral("conversion, %1 GiB").arg(gibibytes))) << true << (gibibytes << 30);
        }
    }

    void transferCodingBombs()
    {
        QFETCH(bool, conversion);
        QFETCH(qint64, inflated);
        const FakeResponse bomb = TestSupport::transferCodingBomb(inflated);
        // Less than 64 KiB travels over the network, so a limit on the bytes received would not
        // catch this reply. The limit has to apply to what they inflate to.
        QVERIFY(bomb.body.size() < 64 * 1024);
        (conversion ? fixture.plain : fixture.cloud).setHandler([bomb](const RecordedRequest &) { return bomb; });
        QTemporaryDir work;
        const QString document = work.filePath(QStringLiteral("lesson.pptx"));
        // recvPPT() needs a document to send. The file is closed before the call so that its bytes
        // are written out.
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("PK\x03\x04 slides") > 0);
        file.close();

        // The peak is reset first and the current size read next, so the growth below belongs to
        // this call and not to an earlier row.
        TestSupport::resetPeakMemory();
        const qint64 before = TestSupport::residentMemoryBytes();
        const qint64 started = TestSupport::threadCpuMs();
        // A conversion goes to the plain server and the API call to the TLS one, which is why the
        // handler was set on one or the other by the same flag.
        const QVariantMap reply =
            conversion ? HttpReq::instance()->recvPPT(document) : HttpReq::instance()->getDictPhaseList();
        QCOMPARE(reply, networkError);
        const qint64 spentMs = TestSupport::threadCpuMs() - started;
        qInfo("failed after %lld ms of the client's CPU time", spentMs);
        QVERIFY2(spentMs < CloudFixture::HostileReplyCpuMs * TestSupport::Slowdown, QByteArray::number(spentMs));
        const qint64 grown = TestSupport::peakMemoryBytes() - before;
        qInfo("the peak grew by %lld KiB", grown / 1024);
        // The shift comes before the comparison, so the bound is 33554432 bytes, a small part of
        // even the 1 GiB row.
        QVERIFY2(grown < 32 << 20, QByteArray::number(grown));
        // One request in all: the failed reply must not be asked for again, which would inflate it
        // twice.
        QCOMPARE((conversion ? fixture.plain : fixture.cloud).requestCount(), 1);
    }

    // An answer nobody asked for, sent on a kept connection between two
    // requests, is never taken for the next request's answer.
    void unsolicitedAnswerIsNotTheNext()
    {
        // A server of its own, so that the connection kept from the first request is the one the
        // next request finds.
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setHandler([](const RecordedRequest &request) {
            // The answer repeats the path without its slash, so a body tells which request it
            // belongs to.
            FakeResponse answer{200, request.path.mid(1).toUtf8(), {}};
            answer.keepAlive = true;
            if (request.path == QLatin1String("/first")) {
                // A complete, well-formed answer sent 50 ms after the real one. Nothing in it
                // shows that it is out of place, except that no request is waiting.
                answer.unsolicited = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nstale";
                answer.unsolicitedDelayMs = 50;
            }
            return answer;
        });
        const QByteArray base = server.baseUrl().toEncoded();
        QCOMPARE(fetch(base + "/first", nullptr).body, QByteArray("first"));
        // Well over the 50 ms of the delay, so the stray answer has arrived before the next
        // request goes out.
        QTest::qWait(250);
        // Two further requests, because a mix-up could shift the answers by one: "stale" for the
        // second and "second" for the third.
        for (const QByteArray &next : {QByteArray("second"), QByteArray("third")}) {
            const ReplyWaiter::Result result = fetch(base + '/' + next, nullptr);
            QVERIFY2(!result.failed(), qPrintable(result.errorText));
            QCOMPARE(result.body, next);
        }
    }

    // A kept connection that the server closes when the next request comes
    // is tried again by libcurl on a new one: the request's body goes again,
    // whole.
    void resentBodiesArriveWhole_data()
    {
        QTest::addColumn<Call>("call");
        // The two calls send their bodies in different formats, and both have to survive being
        // sent again.
        QTest::newRow("form") << Call([] { return HttpReq::instance()->updateResourceType(QStringLiteral("r-17")); });
        QTest::newRow("JSON") << Call(
            [] { return HttpReq::instance()->updateResourceName(QStringLiteral("r-17"), QStringLiteral("讲义")); });
    }

    void resentBodiesArriveWhole()
    {
        QFETCH(Call, call);
        // Counts the requests across calls of the handler. It is shared and not a local captured
        // by reference, because the handler can outlive this function.
        const auto answered = std::make_shared<QAtomicInt>(0);
        fixture.cloud.setHandler([answered](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(R"({"state":"1","code":"成功","data":null})");
            const int index = answered->fetchAndAddRelaxed(1);
            // The first answer keeps its connection open, the second request is dropped without an
            // answer, and the third gets a normal one.
            answer.keepAlive = index == 0;
            answer.drop = index == 1;
            return answer;
        });
        // This call serves only to leave a kept connection behind for the call under test.
        QCOMPARE(HttpReq::instance()->getDictPhaseList().value(QStringLiteral("state")).toString(),
                 QStringLiteral("1"));
        const QVariantMap reply = call();
        const QList<RecordedRequest> seen = fixture.cloud.requests();
        // The opening call, the dropped request and its repeat. A fourth would mean that something
        // was sent once too often.
        QCOMPARE(seen.size(), 3);
        // Without this check two empty bodies would also pass as equal.
        QVERIFY(!seen.at(1).body.isEmpty());
        QCOMPARE(seen.at(2).body, seen.at(1).body);
        // The repeat must state its full length as well, since a body already partly read on the
        // first sending could come out short.
        QCOMPARE(seen.at(2).header("content-length"), QByteArray::number(seen.at(1).body.size()));
        QCOMPARE(reply.value(QStringLiteral("state")).toString(), QStringLiteral("1"));
    }

    // A header that cannot go out as the caller gave it fails the request
    // at once, naming the header; the server sees nothing.
    void unsendableHeadersAreRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("CR in a value") << QByteArray("token") << QByteArray("abc\rdef");
        QTest::newRow("LF in a value") << QByteArray("token") << QByteArray("abc\ndef");
        // The length is given because the text contains a NUL; without it the array would end
        // after "abc".
        QTest::newRow("NUL in a value") << QByteArray("token") << QByteArray("abc\0def", 7);
        // On the wire this would read as a header "X-Note" with the value "a: b", which is not
        // what the caller named.
        QTest::newRow("colon in a name") << QByteArray("X-Note: a") << QByteArray("b");
    }

    void unsendableHeadersAreRefused()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        // The server would answer 200, so a failure can only come from the client's own check.
        fixture.plain.setHandler([](const RecordedRequest &) { return FakeResponse{200, "sent", {}}; });
        CheckedNetworkAccess manager;
        QNetworkRequest request(QUrl::fromEncoded(address(QStringLiteral("plain"))));
        request.setRawHeader(name, value);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        const ReplyWaiter::Result result = ReplyWaiter(RequestLimitMs, 0).wait(reply.get());
        QVERIFY(result.failed());
        // The name must appear in quotation marks exactly as it was given, here for instance
        // "X-Note: a" with its colon.
        QVERIFY2(result.errorText.contains(QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"')),
                 qPrintable(result.errorText));
        // The wait is expected to run out. Looking at the count straight away could miss a request
        // still on its way.
        QVERIFY(!fixture.plain.waitForRequests(1, 300));
    }

    // What the manager is told applies to its requests, or is refused in
    // the log; the request names no policy or limit of its own.
    void managerSettings_data()
    {
        QTest::addColumn<Configure>("configure");
        // For "/hop" the body tells the two policies apart: "final" comes from a followed
        // redirect, "moved" from the redirect's own answer.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty: the reply fails
        QTest::addColumn<QString>("witness");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("withinMs");

        // Copied into a local so that the functions below can capture the number by value.
        const quint16 proxyPort = proxy.port();
        // The server does not answer "/hang". The manager's 300 ms must end it, long before the
        // waiter's 5000 ms would.
        QTest::newRow("transfer time-out")
            << Configure([](QNetworkAccessManager &manager) { manager.setTransferTimeout(300); })
            << QStringLiteral("/hang") << QByteArray() << QString() << QByteArray() << QString() << 300;
        QTest::newRow("redirect policy") << Configure([](QNetworkAccessManager &manager) {
            manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        }) << QStringLiteral("/hop") << QByteArray("final")
                                         << QStringLiteral("plain") << QByteArray("GET /hop") << QString() << 200;
        // A manager that is told nothing returns the 302 itself as a success. Following is
        // something the caller has to ask for.
        QTest::newRow("no redirects by default")
            << Configure([](QNetworkAccessManager &) {}) << QStringLiteral("/hop") << QByteArray("moved")
            << QStringLiteral("plain") << QByteArray("GET /hop") << QString() << 200;
        // The address in the request line is complete because the request goes through a proxy as
        // plain http.
        QTest::newRow("HTTP proxy") << Configure([proxyPort](QNetworkAccessManager &manager) {
            manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxyPort));
        }) << QStringLiteral("/final")
                                    << QByteArray("through the proxy") << QStringLiteral("proxy")
                                    << QByteArray("GET " + address(QStringLiteral("plain"), QStringLiteral("/final")))
                                    << QString() << 200;
        // The variable is set here, after init() has cleared it, and names a working proxy. The
        // explicit NoProxy must outweigh it.
        QTest::newRow("no proxy, over the environment's") << Configure([this](QNetworkAccessManager &manager) {
            qputenv("http_proxy", address(QStringLiteral("proxy"), QString()));
            manager.setProxy(QNetworkProxy::NoProxy);
        }) << QStringLiteral("/final") << QByteArray("final")
                                                          << QStringLiteral("plain") << QByteArray("GET /final")
                                                          << QString() << 200;
        // This kind of proxy is refused. The request must fail rather than go out directly, and
        // the log must name the kind.
        QTest::newRow("caching proxy") << Configure([proxyPort](QNetworkAccessManager &manager) {
            manager.setProxy(QNetworkProxy(QNetworkProxy::HttpCachingProxy, QStringLiteral("127.0.0.1"), proxyPort));
        }) << QStringLiteral("/final") << QByteArray()
                                       << QString() << QByteArray() << QStringLiteral("caching proxy") << 200;
    }

    void managerSettings()
    {
        QFETCH(Configure, configure);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, witness);
        QFETCH(QByteArray, requestLine);
        QFETCH(QString, logged);
        QFETCH(int, withinMs);
        // Three paths: one that hangs, one that redirects to "/final", and a plain answer for
        // everything else.
        fixture.plain.setHandler([this](const RecordedRequest &request) {
            FakeResponse hang;
            hang.hang = true;
            return request.path == QLatin1String("/hang")  ? hang
                   : request.path == QLatin1String("/hop") ? redirectTo(address(QStringLiteral("plain"), "/final"))
                                                           : FakeResponse{200, "final", {}};
        });
        // Capturing starts before the manager is configured, because a refused setting may be
        // reported at that moment.
        MessageCapture log;
        CheckedNetworkAccess manager;
        configure(manager);
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl::fromEncoded(address("plain", path)))));
        QElapsedTimer clock;
        clock.start();
        // The waiter's own limit is far above the longest row, so it does not take part in what is
        // tested.
        const ReplyWaiter::Result result = ReplyWaiter(5000, 0).wait(reply.get());
        QVERIFY2(clock.elapsed() < withinMs + SlackMs * TestSupport::Slowdown, QByteArray::number(clock.elapsed()));
        if (body.isEmpty()) {
            // An empty expected body stands for a failure, so these rows have no content to
            // compare.
            QVERIFY(result.failed());
            // Given up for the manager's time-out, not the waiter's.
            QCOMPARE(result.timedOut, path == QLatin1String("/hang"));
        } else {
            QVERIFY2(!result.failed(), qPrintable(result.errorText));
            QCOMPARE(result.body, body);
        }
        if (!witness.isEmpty()) {
            // Looks at the first request, because with a followed redirect the witness sees more
            // than one.
            const QList<RecordedRequest> seen = server(witness).requests();
            QVERIFY(!seen.isEmpty());
            QCOMPARE(seen.first().method + ' ' + seen.first().target, requestLine);
        }
        // Exactly one message, so a refusal that is silent or repeated fails alike.
        if (!logged.isEmpty())
            QCOMPARE(log.containing({logged}).size(), 1);
    }

    // Addresses that are not http or https fail unsent, with the address
    // named: nothing reaches a server or a file through Qt's own access.
    void otherSchemesAreRefusedUnsent_data()
    {
        QTest::addColumn<QByteArray>("address");
        // The address points at the plain server's port, so an attempt to connect would show in
        // its connection count.
        QTest::newRow("ftp to a listening server")
            << "ftp://127.0.0.1:" + QByteArray::number(fixture.plain.port()) + "/avatar.png";
        QTest::newRow("local file") << QByteArray("file:///etc/hostname");
        QTest::newRow("data") << QByteArray("data:text/plain,hello");
    }

    void otherSchemesAreRefusedUnsent()
    {
        QFETCH(QByteArray, address);
        CheckedNetworkAccess manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl::fromEncoded(address))));
        const ReplyWaiter::Result result = ReplyWaiter(RequestLimitMs, 0).wait(reply.get());
        QCOMPARE(result.error, QNetworkReply::ProtocolUnknownError);
        // The text must hold the address as Qt displays it, with any query left out.
        QVERIFY2(result.errorText.contains(QUrl::fromEncoded(address).toDisplayString(QUrl::RemoveQuery)),
                 qPrintable(result.errorText));
        QVERIFY(result.body.isEmpty());
        // Connections are compared and not requests: an ftp client could connect without ever
        // sending something the server counts as a request.
        QCOMPARE(fixture.plain.connectionCount(), m_plainConnections);

        // Given up on before it failed, it ends as cancelled, once.
        std::unique_ptr<QNetworkReply> abandoned(manager.get(QNetworkRequest(QUrl::fromEncoded(address))));
        // The spy is attached before the abort so that it also catches a signal sent from within
        // it.
        QSignalSpy finished(abandoned.get(), &QNetworkReply::finished);
        // The event loop has not run since the request was made, so its failure has not been
        // reported yet and the abort comes first.
        abandoned->abort();
        QCOMPARE(abandoned->error(), QNetworkReply::OperationCanceledError);
        // Gives a failure that was already queued the time to arrive. It must neither replace the
        // cancellation nor finish the reply a second time.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
    }

    // An answer that names a target the reply did not follow names it only to
    // a caller that follows redirects itself: under a following policy it is
    // the final answer, and nobody fetches its target past the policy.
    void unfollowedRedirectsNameTheirTargetOnlyToManualCallers_data()
    {
        QTest::addColumn<int>("status");
        // Held as an int, the form in which the policy is set as a request attribute.
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("named");
        // Neither status is followed under any policy, so the answer is the final one in every
        // row, and the policy alone decides whether the target is named.
        for (const int status : {300, 305}) {
            QTest::addRow("%d, no less safe", status)
                << status << int(QNetworkRequest::NoLessSafeRedirectPolicy) << false;
            QTest::addRow("%d, same origin", status)
                << status << int(QNetworkRequest::SameOriginRedirectPolicy) << false;
            QTest::addRow("%d, manual", status) << status << int(QNetworkRequest::ManualRedirectPolicy) << true;
        }
        // 302 is a status the client does follow when allowed. Under the manual policy it must
        // still be left to the caller, target included.
        QTest::newRow("302, manual") << 302 << int(QNetworkRequest::ManualRedirectPolicy) << true;
    }

    void unfollowedRedirectsNameTheirTargetOnlyToManualCallers()
    {
        QFETCH(int, status);
        QFETCH(int, policy);
        QFETCH(bool, named);
        // The TLS server is a target that the no-less-safe policy would permit, so the policy is
        // not what keeps the client from going there.
        const QByteArray target = address(QStringLiteral("tls"));
        fixture.plain.setHandler([status, target](const RecordedRequest &) {
            return FakeResponse{status, "moved", {{"Location", target}}};
        });
        CheckedNetworkAccess manager;
        QNetworkRequest request(QUrl::fromEncoded(address(QStringLiteral("plain"))));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, policy);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        ReplyWaiter(RequestLimitMs, 0).wait(reply.get());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        // In the rows that do not name it, the attribute must be missing, which reads as an empty
        // address.
        QCOMPARE(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl(),
                 named ? QUrl::fromEncoded(target) : QUrl());
        // Whether the target is named or not, the client must not fetch it by itself.
        QCOMPARE(server(QStringLiteral("tls")).requestCount(), 0);
    }

    // A manager's reply limits hold for every reply it makes, also when the
    // caller reads nothing until the reply has finished.
    void managerLimitsHoldForEveryReply_data()
    {
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<bool>("fails");
        // The limit belongs to what is allowed: 4096 bytes pass and 4097 do not.
        QTest::newRow("at the limit") << 4096 << false;
        QTest::newRow("a byte past the limit") << 4097 << true;
        // Far more than the limit, so the reply has to be stopped while the body is still coming
        // and not just measured at its end.
        QTest::newRow("8 MiB") << (8 << 20) << true;
    }

    void managerLimitsHoldForEveryReply()
    {
        QFETCH(int, bodyBytes);
        QFETCH(bool, fails);
        FakeResponse large{200, QByteArray(bodyBytes, 'x'), {}};
        fixture.plain.setHandler([large](const RecordedRequest &) { return large; });
        CheckedNetworkAccess manager;
        // Set on the manager before the request, which itself names no limit.
        manager.limitReplies(4096, 0);
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl::fromEncoded(address("plain")))));
        // Connected before the event loop runs, so the signal cannot be missed. Waiting for it and
        // not using ReplyWaiter means that nothing reads from the reply until it is done.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(RequestLimitMs));
        QCOMPARE(reply->error() != QNetworkReply::NoError, fails);
        // After a failure not even the bytes within the limit may be read, so a caller cannot take
        // a cut body for a whole one.
        QCOMPARE(reply->readAll().size(), fails ? 0 : bodyBytes);
    }

    // A cookie that a server set goes back to it with the manager's next
    // request.
    void cookiesGoBack()
    {
        fixture.plain.setHandler([](const RecordedRequest &) {
            return FakeResponse{200, "ok", {{"Set-Cookie", "session=abc; Path=/"}}};
        });
        CheckedNetworkAccess manager;
        // Both replies come from one manager and so share its jar. The first is destroyed before
        // the second request starts, so the cookie must have reached the jar by then.
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl::fromEncoded(address("plain")))));
            QVERIFY(!ReplyWaiter(5000, 0).wait(reply.get()).failed());
        }
        const QList<RecordedRequest> seen = fixture.plain.requests();
        QCOMPARE(seen.size(), 2);
        // A header that was not sent reads as empty, so this says that the first request had no
        // cookie.
        QCOMPARE(seen.at(0).header("cookie"), QByteArray());
        QCOMPARE(seen.at(1).header("cookie"), QByteArray("session=abc"));
    }

    // A cookie that a redirect's own answer sets goes on to the next hops
    // where its rules allow (as Qt's own access did), and nowhere else; the
    // redirect guards hold as before. Each hop /hop/<n> sets the cookie
    // c<n> (/hop/1 sets gate=open) and leads to /hop/<n - 1>, the last to
    // the target; the page answers only with the gate open.
    void redirectCookies_data()
    {
        QTest::addColumn<QString>("from");           // the server of the hops
        QTest::addColumn<int>("hops");               // redirects before the target
        QTest::addColumn<QByteArray>("target");      // the last Location
        QTest::addColumn<QByteArray>("jarCookie");   // "name=value" the jar holds for 127.0.0.1
        QTest::addColumn<int>("cookiesPerHop");      // more cookies each hop sets
        QTest::addColumn<QByteArray>("pageCookies"); // sorted, as the page saw them; "-": never reached
        QTest::addColumn<bool>("opens");

        // The page's full address, for rows that change its host or come from the TLS server. Rows
        // that give just "/page" stay on the host they are on.
        const QByteArray page = address(QStringLiteral("plain"), QStringLiteral("/page"));
        QTest::newRow("302 with Set-Cookie to a page that needs it")
            << QStringLiteral("plain") << 1 << QByteArray("/page") << QByteArray() << 0 << QByteArray("gate=open")
            << true;
        // The chain runs from /hop/4 down to /hop/1. The first three set c4, c3 and c2, the last
        // one opens the gate, and the page must get all four cookies.
        QTest::newRow("a chain of 4 redirects, each setting a cookie")
            << QStringLiteral("plain") << 4 << QByteArray("/page") << QByteArray() << 0
            << QByteArray("c2=2; c3=3; c4=4; gate=open") << true;
        // The jar starts with gate=closed and kept=jar. The redirect's gate must replace the old
        // one and not travel beside it, while the other cookie stays.
        QTest::newRow("the jar's cookies beside the redirect's, one of the same name")
            << QStringLiteral("plain") << 1 << page << QByteArray("gate=closed") << 0
            << QByteArray("gate=open; kept=jar") << true;
        // "localhost" leads to the same server under another host name. The page is reached but
        // must see no cookie, so it answers 403. The replacement works on a copy, so `page` stays
        // as it is.
        QTest::newRow("302 with Set-Cookie to another host")
            << QStringLiteral("plain") << 1 << QByteArray(page).replace("127.0.0.1", "localhost") << QByteArray() << 0
            << QByteArray() << false;
        // The jar's gate=open belongs to 127.0.0.1. It goes with the first hop and has to be
        // dropped when the host changes.
        QTest::newRow("the jar's cookies, then another host")
            << QStringLiteral("plain") << 1 << QByteArray(page).replace("127.0.0.1", "localhost")
            << QByteArray("gate=open") << 0 << QByteArray() << false;
        // The redirect is refused, so the page is not asked for at all. That is the "-", as
        // opposed to the empty text of a page reached without cookies.
        QTest::newRow("302 with Set-Cookie from https to http")
            << QStringLiteral("tls") << 1 << page << QByteArray() << 0 << QByteArray("-") << false;
        // 4500 extra cookies in all. The "?" tells the test to report what the page saw and check
        // only the time.
        QTest::newRow("5 redirects setting 900 cookies each")
            << QStringLiteral("plain") << 5 << QByteArray("/page") << QByteArray() << 900 << QByteArray("?") << false;
    }

    void redirectCookies()
    {
        QFETCH(QString, from);
        QFETCH(int, hops);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, jarCookie);
        QFETCH(int, cookiesPerHop);
        QFETCH(QByteArray, pageCookies);
        QFETCH(bool, opens);
        const auto handler = [target, cookiesPerHop](const RecordedRequest &request) {
            if (request.path == QLatin1String("/page")) {
                // split() leaves the space that follows each semicolon, so a cookie that is not
                // the first is found with a leading space, and the first one is looked for at the
                // start of the header.
                const bool open = request.header("cookie").split(';').contains(" gate=open") ||
                                  request.header("cookie").startsWith("gate=open");
                return open ? FakeResponse{200, "inside", {}} : FakeResponse{403, "no cookie", {}};
            }
            // "/hop/" has five characters, so the number starts at the sixth: "/hop/4" gives 4. It
            // counts down to 1, which leads to the target.
            const int hop = request.path.mid(5).toInt();
            FakeResponse moved = redirectTo(hop > 1 ? "/hop/" + QByteArray::number(hop - 1) : target);
            // Both places are filled with the number, so hop 3 sets "c3=3; Path=/". Path=/
            // matters, as the default path would be /hop and the page lies outside it.
            moved.headers.append(
                {"Set-Cookie", hop > 1 ? QByteArray("c%1=%1; Path=/").replace("%1", QByteArray::number(hop))
                                       : QByteArray("gate=open; Path=/")});
            // The names contain the hop and the index, so no extra cookie replaces another.
            for (int i = 0; i < cookiesPerHop; ++i)
                moved.headers.append({"Set-Cookie", "m" + QByteArray::number(hop) + '_' + QByteArray::number(i) + "=" +
                                                        QByteArray(20, 'v') + "; Path=/"});
            return moved;
        };
        // The hops may run on the TLS server, while the page is always on the plain one, so both
        // need the handler.
        server(from).setHandler(handler);
        fixture.plain.setHandler(handler);

        CheckedNetworkAccess manager;
        if (!jarCookie.isEmpty()) {
            const QList<QByteArray> parts = jarCookie.split('=');
            manager.cookieJar()->setCookiesFromUrl(
                {QNetworkCookie(parts.first(), parts.last()), QNetworkCookie("kept", "jar")},
                QUrl::fromEncoded(address(QStringLiteral("plain"), QStringLiteral("/"))));
        }
        QNetworkRequest request(QUrl::fromEncoded(address(from, "/hop/" + QString::number(hops))));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // Five is the most hops any row has, so no row fails for the number of its redirects.
        request.setMaximumRedirectsAllowed(5);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QElapsedTimer clock;
        clock.start();
        const ReplyWaiter::Result result = ReplyWaiter(RequestLimitMs, 0).wait(reply.get());
        qInfo("%s after %lld ms",
              result.failed() ? qPrintable(QStringLiteral("failed: %1 %2").arg(result.status).arg(result.errorText))
                              : "reached the page",
              clock.elapsed());
        QVERIFY2(clock.elapsed() < RequestLimitMs + SlackMs * TestSupport::Slowdown,
                 QByteArray::number(clock.elapsed()));

        // Only what reached the page is collected. The hops are requests to the same server and
        // have cookies of their own.
        QList<QByteArray> seen;
        for (const RecordedRequest &request : fixture.plain.requests()) {
            if (request.path == QLatin1String("/page"))
                seen.append(request.header("cookie"));
        }
        if (pageCookies == "?") {
            // What a flood of cookies leads to is reported, not prescribed.
            qInfo("the page saw %d cookies in %d bytes", seen.isEmpty() ? 0 : int(seen.first().count(';')) + 1,
                  seen.isEmpty() ? 0 : int(seen.first().size()));
            return;
        }
        // The 403 of a closed gate counts as a failed reply, so `opens` covers both that case and
        // the refused redirect.
        QCOMPARE(!result.failed(), opens);
        if (opens)
            QCOMPARE(result.body, QByteArray("inside"));
        if (pageCookies == "-") {
            QCOMPARE(seen.size(), 0);
            return;
        }
        // The page must have been asked exactly once, also in the rows where it stayed closed.
        QCOMPARE(seen.size(), 1);
        // The client may send the cookies in any order, so they are trimmed and sorted before the
        // comparison.
        QList<QByteArray> cookies = seen.first().split(';');
        for (QByteArray &cookie : cookies)
            cookie = cookie.trimmed();
        std::sort(cookies.begin(), cookies.end());
        QCOMPARE(cookies.join("; "), pageCookies);
    }

    // A flood of cookies from a chain of redirects leaves the jar within its
    // bound for the host, the newest kept, and a later request to the host
    // costs what a request costs (before the bound, 44,100 cookies of 49
    // redirects cost about 7 s each).
    void cookieFloodFromRedirectsStaysBounded()
    {
        constexpr int Hops = 12;
        constexpr int PerHop = 834; // 10,008 in all
        fixture.plain.setHandler([](const RecordedRequest &request) {
            if (request.path == QLatin1String("/page"))
                return FakeResponse{200, "inside", {}};
            const int hop = request.path.mid(5).toInt();
            FakeResponse moved = redirectTo(hop > 1 ? "/hop/" + QByteArray::number(hop - 1) : QByteArray("/page"));
            // Each hop sets its cookies under names of its own, so none replaces another and all
            // 10008 count against the bound.
            for (int i = 0; i < PerHop; ++i)
                moved.headers.append(
                    {"Set-Cookie", "m" + QByteArray::number(hop) + '_' + QByteArray::number(i) + "=v; Path=/"});
            return moved;
        });
        CheckedNetworkAccess manager;
        QNetworkRequest request(QUrl::fromEncoded(address(QStringLiteral("plain"), "/hop/" + QString::number(Hops))));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // As many redirects as there are hops, since the chain has to reach the page for all its
        // cookies to be set.
        request.setMaximumRedirectsAllowed(Hops);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        // The chain may take up to a minute. What is measured is the request that follows it.
        const ReplyWaiter::Result chain = ReplyWaiter(60000, 0).wait(reply.get());
        QVERIFY2(!chain.failed(), qPrintable(chain.errorText));

        const QUrl page = QUrl::fromEncoded(address(QStringLiteral("plain"), QStringLiteral("/page")));
        QStringList kept;
        for (const QNetworkCookie &cookie : manager.cookieJar()->cookiesForUrl(page))
            kept << QString::fromLatin1(cookie.name());
        // Exactly the bound: more would mean that it does not hold, fewer that cookies were
        // dropped without need.
        QCOMPARE(kept.size(), ReplyLimits::CookiesPerHost);
        // The last redirect's cookies are the newest; the first one's went.
        QVERIFY(kept.contains(QStringLiteral("m1_%1").arg(PerHop - 1)));
        QVERIFY(!kept.contains(QStringLiteral("m%1_0").arg(Hops)));

        // CPU time and not time on the clock, so other work on the machine does not count against
        // the request.
        TestSupport::CpuTimer spent;
        spent.start();
        std::unique_ptr<QNetworkReply> later(manager.get(QNetworkRequest(page)));
        // The waiting limit is ten times the usual and grows with the slowdown, so a slow machine
        // fails on the CPU bound below if at all.
        const ReplyWaiter::Result result =
            ReplyWaiter(RequestLimitMs * TestSupport::Slowdown * 10, 0).wait(later.get());
        const qint64 laterMs = spent.elapsed();
        qInfo("the later request took %lld ms of CPU time", laterMs);
        QVERIFY2(!result.failed(), qPrintable(result.errorText));
        // It carries the last redirect's cookies, none of the first one's.
        const QByteArray sent = fixture.plain.requests().last().header("cookie");
        // Hops count down, so hop 1 came last and hop 12 first. The underscore keeps "m1_" from
        // matching the names of hops 10 to 12.
        QVERIFY2(sent.startsWith("m1_") && !sent.contains("m12_"), sent.left(200).constData());
        QVERIFY2(laterMs < 100 * TestSupport::Slowdown, QByteArray::number(laterMs));
    }

    // The jar keeps, for a host (its domain cookies with it) and in all,
    // the cookies set last; what real sites set stays whole.
    void cookieJarKeepsTheNewest_data()
    {
        QTest::addColumn<int>("hosts");
        QTest::addColumn<int>("perHost");        // set one after the other, host by host
        QTest::addColumn<bool>("domainCookies"); // every other one for the host's domain
        QTest::addColumn<int>("keptFirstHost");  // its newest
        QTest::addColumn<int>("keptLastHost");
        // 16 times 150 are 2400 cookies, within both bounds, so nothing may be dropped.
        QTest::newRow("16 sites of 150 cookies") << 16 << 150 << false << 150 << 150;
        // One host may keep 180, so of c0 to c999 the cookies c820 to c999 must remain.
        QTest::newRow("1,000 cookies for one host") << 1 << 1000 << false << 180 << 180;
        // Host and domain cookies share one bound. Counted apart, 360 would remain.
        QTest::newRow("1,000 for one host, half for its domain") << 1 << 1000 << true << 180 << 180;
        // 17 times 180 are 3060 cookies, 60 more than the 3000 kept in all. The oldest go first,
        // which leaves the first host 120 and the last one whole.
        QTest::newRow("17 hosts of 180") << 17 << 180 << false << 120 << 180;
        // 3600 cookies are 600 too many, which is the first three hosts and 60 of the fourth, so
        // nothing of the first host is left.
        QTest::newRow("20 hosts of 180") << 20 << 180 << false << 0 << 180;
    }

    void cookieJarKeepsTheNewest()
    {
        QFETCH(int, hosts);
        QFETCH(int, perHost);
        QFETCH(bool, domainCookies);
        QFETCH(int, keptFirstHost);
        QFETCH(int, keptLastHost);
        CheckedNetworkAccess manager;
        QNetworkCookieJar *jar = manager.cookieJar();
        const auto siteOf = [](int host) { return QUrl(QStringLiteral("https://h%1.example/").arg(host)); };
        for (int host = 0; host < hosts; ++host) {
            for (int i = 0; i < perHost; ++i) {
                QNetworkCookie cookie("c" + QByteArray::number(i), "v");
                // Every second cookie is a domain cookie, so in the mixed row the newest 180 hold
                // 90 of each kind.
                if (domainCookies && i % 2 == 1)
                    cookie.setDomain(siteOf(host).host());
                // They are set one at a time, so their age follows the loop and "newest" has a
                // clear meaning.
                QVERIFY(jar->setCookiesFromUrl({cookie}, siteOf(host)));
            }
        }
        const auto keptOf = [&](int host) {
            QSet<QByteArray> names;
            for (const QNetworkCookie &cookie : jar->cookiesForUrl(siteOf(host)))
                names << cookie.name();
            return names;
        };
        // The names of the last `count` cookies a host was given: for 180 of 1000, c820 to c999. A
        // count of 0 gives an empty set.
        const auto newest = [perHost](int count) {
            QSet<QByteArray> names;
            for (int i = perHost - count; i < perHost; ++i)
                names << "c" + QByteArray::number(i);
            return names;
        };
        // The sets are compared by name and not just by size, so dropping the wrong cookies is
        // noticed. First and last host are the two ends of the age order.
        QCOMPARE(keptOf(0), newest(keptFirstHost));
        QCOMPARE(keptOf(hosts - 1), newest(keptLastHost));
        int total = 0;
        for (int host = 0; host < hosts; ++host)
            total += keptOf(host).size();
        // The per-host bound applies first and the overall bound to the sum. For 17 hosts that is
        // the smaller of 3060 and 3000.
        QCOMPARE(total, qMin(hosts * qMin(perHost, ReplyLimits::CookiesPerHost), ReplyLimits::CookiesInAll));
    }

    // What every hop of a redirect sets, replaces or deletes reaches the
    // manager's jar for the hop's own address, as Qt's own access kept it: a
    // later request of the same manager carries it. The jar holds sess=OLD
    // for 127.0.0.1 first. Hop <n> answers at /hop/<n> with the row's
    // Set-Cookie and leads to the row's next host (the last to /page).
    void redirectCookiesReachTheJar_data()
    {
        QTest::addColumn<QString>("from");              // the server of the first hop
        QTest::addColumn<QByteArrayList>("setCookies"); // one a hop
        QTest::addColumn<QByteArrayList>("nextHosts");  // where each hop leads
        QTest::addColumn<bool>("reachesPage");
        QTest::addColumn<QByteArray>("laterPlain"); // sorted, as a later request to each saw them
        QTest::addColumn<QByteArray>("laterLocalhost");
        QTest::addColumn<QByteArray>("laterTls");
        const QByteArrayList here{"127.0.0.1"};
        // The TLS server has the same address and cookies are not tied to a port or, unless marked
        // Secure, to a scheme. So it must get the new session too.
        QTest::newRow("302 replacing the session")
            << QStringLiteral("plain") << QByteArrayList{"sess=NEW; Path=/"} << here << true << QByteArray("sess=NEW")
            << QByteArray() << QByteArray("sess=NEW");
        // Deleting means that later requests carry no such cookie, not one with an empty value.
        QTest::newRow("302 deleting it with Max-Age=0")
            << QStringLiteral("plain") << QByteArrayList{"sess=; Max-Age=0; Path=/"} << here << true << QByteArray()
            << QByteArray() << QByteArray();
        // Name and value are those the jar already has, so only the date in the past can remove
        // the cookie.
        QTest::newRow("302 deleting it with an Expires in the past")
            << QStringLiteral("plain") << QByteArrayList{"sess=OLD; Expires=Thu, 01 Jan 1970 00:00:01 GMT; Path=/"}
            << here << true << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("a chain over two hosts, each setting its own")
            << QStringLiteral("plain") << QByteArrayList{"a=1; Path=/", "b=2; Path=/"}
            << QByteArrayList{"localhost", "127.0.0.1"} << true << QByteArray("a=1; sess=OLD") << QByteArray("b=2")
            << QByteArray("a=1; sess=OLD");
        QTest::newRow("a host setting a cookie for another")
            << QStringLiteral("plain") << QByteArrayList{"a=1; Domain=localhost; Path=/"} << here << true
            << QByteArray("sess=OLD") << QByteArray() << QByteArray("sess=OLD");
        // The refused redirect still delivers its cookie. It replaces sess=OLD, and as it is
        // marked Secure the plain server then gets none at all, while the TLS server gets the new
        // one.
        QTest::newRow("a secure one from https, then http refused")
            << QStringLiteral("tls") << QByteArrayList{"sess=NEW; Secure; Path=/"} << here << false << QByteArray()
            << QByteArray() << QByteArray("sess=NEW");
    }

    void redirectCookiesReachTheJar()
    {
        QFETCH(QString, from);
        QFETCH(QByteArrayList, setCookies);
        QFETCH(QByteArrayList, nextHosts);
        QFETCH(bool, reachesPage);
        QFETCH(QByteArray, laterPlain);
        QFETCH(QByteArray, laterLocalhost);
        QFETCH(QByteArray, laterTls);
        const QByteArray plainPort = QByteArray::number(fixture.plain.port());
        // "/login" puts sess=OLD into the jar, "/hop/<n>" redirects, and any other path, "/page"
        // and "/later" alike, gets a plain answer that sets nothing.
        const auto handler = [setCookies, nextHosts, plainPort](const RecordedRequest &request) {
            if (request.path == QLatin1String("/login"))
                return FakeResponse{200, "in", {{"Set-Cookie", "sess=OLD; Path=/"}}};
            if (!request.path.startsWith(QLatin1String("/hop/")))
                return FakeResponse{200, "page", {}};
            // Here the hops count up from 0, as indexes into the row's lists. With two cookies,
            // hop 0 leads to /hop/1 and hop 1 to /page.
            const int hop = request.path.mid(5).toInt();
            const QByteArray next = hop + 1 < setCookies.size() ? "/hop/" + QByteArray::number(hop + 1) : "/page";
            // The next address is always plain http on the plain server's port. Starting at the
            // TLS server therefore makes the first redirect a downgrade.
            FakeResponse moved = redirectTo("http://" + nextHosts.value(hop) + ':' + plainPort + next);
            moved.headers.append({"Set-Cookie", setCookies.value(hop)});
            return moved;
        };
        // The same handler on both servers: the first hop may be on either, and the later requests
        // go to both.
        fixture.plain.setHandler(handler);
        fixture.cloud.setHandler(handler);

        CheckedNetworkAccess manager;
        // Makes a request with the one manager, whose jar carries the cookies from call to call.
        // The result is returned by value, since the reply is gone when the call ends.
        const auto get = [&manager](const QByteArray &address, bool following) {
            QNetworkRequest request(QUrl::fromEncoded(address));
            if (following)
                request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                     QNetworkRequest::NoLessSafeRedirectPolicy);
            std::unique_ptr<QNetworkReply> reply(manager.get(request));
            return ReplyWaiter(RequestLimitMs, 0).wait(reply.get());
        };
        // The jar gets its old session from a real answer, before any redirect, so every row
        // starts with something to replace or delete.
        QVERIFY(!get(address(QStringLiteral("plain"), QStringLiteral("/login")), false).failed());
        const ReplyWaiter::Result redirected = get(address(from, QStringLiteral("/hop/0")), true);
        QCOMPARE(!redirected.failed(), reachesPage);
        // The list covers the whole row so far, so only requests for the page are counted.
        const QList<RecordedRequest> hops = fixture.plain.requests();
        QCOMPARE(int(std::count_if(hops.cbegin(), hops.cend(),
                                   [](const RecordedRequest &hop) { return hop.path == QLatin1String("/page"); })),
                 reachesPage ? 1 : 0);
        // Both servers forget the hops, so that the positions used below refer to the later
        // requests alone.
        fixture.plain.clearRequests();
        fixture.cloud.clearRequests();

        const QByteArray localhost = "http://localhost:" + plainPort + "/later";
        // The order matters: the first two addresses lead to the same server, and the checks below
        // tell them apart by their position.
        for (const QByteArray &later : {address(QStringLiteral("plain"), QStringLiteral("/later")), localhost,
                                        address(QStringLiteral("tls"), QStringLiteral("/later"))})
            QVERIFY(!get(later, false).failed());
        const auto sorted = [](const RecordedRequest &request) {
            QByteArrayList cookies = request.header("cookie").split(';');
            for (QByteArray &cookie : cookies)
                cookie = cookie.trimmed();
            // A request without cookies splits into one empty part. Removing it makes "no cookie"
            // come out as an empty text, as the rows write it.
            cookies.removeAll(QByteArray());
            std::sort(cookies.begin(), cookies.end());
            return cookies.join("; ");
        };
        const QList<RecordedRequest> plainSeen = fixture.plain.requests();
        QCOMPARE(plainSeen.size(), 2);
        QCOMPARE(sorted(plainSeen.at(0)), laterPlain);
        QCOMPARE(sorted(plainSeen.at(1)), laterLocalhost);
        // value(0) gives an empty request if none arrived, where at(0) would stop the program. The
        // loop above has already checked that the later requests succeeded.
        QCOMPARE(sorted(fixture.cloud.requests().value(0)), laterTls);
    }

    // Requests of one thread to one server go over one connection, also from
    // separate managers, as the client's callers make them.
    void requestsShareOneConnection()
    {
        FakeResponse kept = FakeResponse{200, "kept", {}};
        // Without this the server would close after each answer, and no connection could be
        // shared.
        kept.keepAlive = true;
        // A new server starts with no connections, so the count at the end belongs to this test
        // alone. It uses the fixture's certificate, which the client accepts.
        TestSupport::FakeHttpServer server;
        server.setTls(fixture.tls.certificate, fixture.tls.key);
        QVERIFY(server.start());
        server.setHandler([kept](const RecordedRequest &) { return kept; });
        // fetch() makes and destroys a manager each time, so the connection has to outlive the
        // manager that opened it.
        for (int i = 0; i < 3; ++i) {
            const ReplyWaiter::Result result = fetch(server.baseUrl().toEncoded() + "/x", nullptr);
            QVERIFY2(!result.failed(), qPrintable(result.errorText));
            QCOMPARE(result.body, QByteArray("kept"));
        }
        // All three requests must have reached the server, or the single connection below would
        // prove nothing.
        QCOMPARE(server.requestCount(), 3);
        QCOMPARE(server.connectionCount(), 1);
    }
};

TAVLO_TEST_CLASS(HostileServerTest);
#include "tst_hostile_servers.moc"
