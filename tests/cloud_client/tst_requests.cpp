// The request layer on the wire and its reply map, against the fake cloud server.
#include "CloudFixture.h"
#include "CpuTime.h"
#include "MessageCapture.h"
#include "TestTiming.h"

#include "Global.h"
#include "HttpReq.h"

#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <functional>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

using Call = std::function<QVariantMap(HttpReq *)>;
using QueryList = QList<QPair<QString, QString>>;
// QtTest keeps column values in QVariant-like storage, so a type used in addColumn() and QFETCH
// must be known to the meta-type system. The macro has to stand at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(QueryList)

namespace {

// One part of a form: its header lines without the blank line that closes them, and its content
// without the CRLF that precedes the next delimiter.
struct FormPart
{
    QByteArray headers;
    QByteArray body;
};

// Splits a multipart body by the boundary its Content-Type names.
QList<FormPart> formParts(const RecordedRequest &request)
{
    const QByteArray contentType = request.header("content-type");
    const QByteArray prefix = "multipart/form-data; boundary=";
    // Another content type gives an empty list, which a caller can't tell from a form without
    // parts; operationsOnTheWire() checks the header before it calls this.
    if (!contentType.startsWith(prefix))
        return {};
    const QByteArray delimiter = "--" + contentType.mid(prefix.size());
    QList<FormPart> parts;
    int from = request.body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        // Two dashes after a delimiter mark the end of the form. If they follow the first
        // delimiter, the form has no parts and the list is empty.
        if (request.body.mid(from, 2) == "--")
            break;
        // A part with no delimiter after it is cut short and is left out.
        const int next = request.body.indexOf(delimiter, from);
        if (next < 0)
            break;
        // For "--B", CRLF, "H", two CRLFs, "9", CRLF, "--B--": `from` is 3 and `next` is 13, so 6
        // bytes are taken from position 5, which are "H", the blank line and "9". The split is
        // then at 1, and the body starts 4 bytes further on.
        const QByteArray chunk = request.body.mid(from + 2, next - from - 4); // drop CRLFs around
        const int split = chunk.indexOf("\r\n\r\n");
        parts.append({chunk.left(split), chunk.mid(split + 4)});
        // `next` points at the start of the delimiter; the top of the loop steps over it.
        from = next;
    }
    return parts;
}

// A success reply behind more header bytes than the limit allows.
FakeResponse headerFlood(int count, int valueSize)
{
    // The body is a valid success reply, so a failure has to come from the headers and not from
    // what follows them.
    return FakeResponse::headerFlood(count, valueSize, "{\"state\":\"1\"}");
}

// Parsing and writing again gives the layout the bodies are compared in. QJsonObject keeps its
// keys sorted, so the tables may list the fields in whatever order reads best.
QByteArray indentedJson(const QByteArray &compact)
{
    return QJsonDocument::fromJson(compact).toJson(QJsonDocument::Indented);
}

} // namespace

// Calls the HttpReq singleton as the application would and checks both ends of each exchange. A
// test sets the fake server's answer, makes a call that returns when its reply map is ready, then
// compares that map, the request the server recorded, or both. The server, the singleton, Global
// and the process environment are shared by the tests, so a test that changes something init()
// does not set again puts it back itself. Calls are also made from pool threads, where replies
// must not mix and signals must come from the calling thread.
class RequestTest : public QObject
{
    Q_OBJECT

    CloudFixture &fixture = CloudFixture::get();
    // Members are initialised in the order they are declared, so the fixture is there before the
    // request layer is asked for here.
    HttpReq *request = HttpReq::instance();

    void answerAll(const FakeResponse &response)
    {
        // The handler keeps its own copy of the response, as it outlives this call. It gives the
        // same answer to each request until another handler is set.
        fixture.cloud.setHandler([response](const RecordedRequest &) { return response; });
    }

private slots:
    // QtTest runs this before each test function and also before each row of a table, so requests
    // recorded for one row are not counted in the next.
    void init()
    {
        fixture.reset();
        // The wire tests compare the token header with exactly this value.
        Global::instance()->setToken(QStringLiteral("token-A"));
    }

    // `expected` is the whole reply map, not a part of it. `success` says whether its state reads
    // as the text 1, and `overdue` is the number of loginOverdue signals the call must emit.
    void replyEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("overdue");

        // The map the client makes up itself when the exchange fails. For the 500 and 404 rows it
        // replaces whatever the server sent.
        const QVariantMap networkError{{"state", "2"}, {"code", "网络异常"}};
        // JSON numbers arrive as double, hence 1.0, and keys the client has no use for, such as
        // "extra", stay in the map.
        QTest::newRow("state text 1")
            << 200 << QByteArray("{\"state\":\"1\",\"code\":\"\",\"data\":{\"a\":1},\"extra\":true}")
            << QVariantMap{{"state", "1"}, {"code", ""}, {"data", QVariantMap{{"a", 1.0}}}, {"extra", true}} << true
            << 0;
        // The number stays a number in the map; it counts as success because 1.0 turns into the
        // text "1".
        QTest::newRow("state number 1") << 200 << QByteArray("{\"state\":1}") << QVariantMap{{"state", 1.0}} << true
                                        << 0;
        // State is compared as text, so "01" and, in the next row, " 1" are not success although
        // both could be read as the number 1.
        QTest::newRow("state 01") << 200 << QByteArray("{\"state\":\"01\"}") << QVariantMap{{"state", "01"}} << false
                                  << 0;
        QTest::newRow("state blank 1") << 200 << QByteArray("{\"state\":\" 1\"}") << QVariantMap{{"state", " 1"}}
                                       << false << 0;
        QTest::newRow("no state") << 200 << QByteArray("{\"code\":\"x\"}") << QVariantMap{{"code", "x"}} << false << 0;
        // The signal comes on top of the reply: the caller still gets the server's map with its
        // state and message.
        QTest::newRow("login expired") << 200 << QByteArray("{\"state\":\"106\",\"code\":\"登录过期\"}")
                                       << QVariantMap{{"state", "106"}, {"code", "登录过期"}} << false << 1;
        QTest::newRow("login expired as number")
            << 200 << QByteArray("{\"state\":106}") << QVariantMap{{"state", 106.0}} << false << 1;
        // The HTTP status is judged before the body, so a 106 inside a 500 neither reaches the
        // caller nor emits the signal.
        QTest::newRow("500 with a 106 body") << 500 << QByteArray("{\"state\":\"106\"}") << networkError << false << 0;
        QTest::newRow("404") << 404 << QByteArray() << networkError << false << 0;
        // A 200 whose body is not a JSON object gives an empty map, not the network error. It has
        // no state, so it is no success either.
        QTest::newRow("json array") << 200 << QByteArray("[1,2]") << QVariantMap() << false << 0;
        QTest::newRow("plain text") << 200 << QByteArray("<html>oops</html>") << QVariantMap() << false << 0;
        QTest::newRow("empty body") << 200 << QByteArray() << QVariantMap() << false << 0;
    }

    void replyEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, success);
        QFETCH(int, overdue);

        answerAll(FakeResponse::json(body, status));
        // The spy has to exist before the call, since the signal is emitted while the call runs.
        QSignalSpy overdueSpy(request, &HttpReq::loginOverdue);
        const QVariantMap reply = request->downloadResource(QStringLiteral("42"));
        QCOMPARE(reply, expected);
        // toString() puts the text "1" and the number 1 on the same footing.
        QCOMPARE(reply.value("state").toString() == QLatin1String("1"), success);
        QCOMPARE(overdueSpy.count(), overdue);
    }

    void tokenHeaderIsTheCurrentToken()
    {
        // Three different operations run with three tokens, which shows that the header is read
        // from Global for each request and not kept from the first.
        answerAll(FakeResponse::json("{\"state\":\"1\"}"));
        request->updateResourceName(QStringLiteral("1"), QStringLiteral("a"));
        Global::instance()->setToken(QStringLiteral("令牌-B"));
        request->getDictPhaseList();
        Global::instance()->setToken(QString());
        request->restore({});

        const QList<RecordedRequest> seen = fixture.cloud.requests();
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0].header("token"), QByteArray("token-A"));
        // A token outside ASCII goes out as its UTF-8 bytes.
        QCOMPARE(seen[1].header("token"), QStringLiteral("令牌-B").toUtf8());
        // An empty token still sends the header, and contains() is what tells an empty header from
        // an absent one.
        QVERIFY(seen[2].headers.contains("token"));
        QCOMPARE(seen[2].header("token"), QByteArray());
    }

    // An empty `contentType` means the header must be absent. An empty `json` means an empty body,
    // unless the type is the multipart one, where `formIds` lists the expected parts in order.
    void operationsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryList>("query");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("json");     // expected body, compact form
        QTest::addColumn<QStringList>("formIds"); // expected multipart "id" parts
        QTest::addColumn<bool>("withToken");

        const QByteArray none;
        const QByteArray json = "application/json";
        const QByteArray form = "multipart/form-data";

        // The null isFolder argument is still sent, as an item with an empty value. The expected
        // items are in decoded form and in the order they must be sent.
        QTest::newRow("page") << Call([](HttpReq *r) {
            return r->page(2, 30, QStringLiteral("数学"), QStringLiteral("7"), 3, QString());
        }) << QByteArray("GET")
                              << "/corvalt/resource/page"
                              << QueryList{{"pageIndex", "2"}, {"pageSize", "30"},    {"search", "数学"},
                                           {"parentId", "7"},  {"resourceType", "3"}, {"isFolder", ""}}
                              << none << none << QStringList() << true;
        QTest::newRow("page with empty filters")
            << Call([](HttpReq *r) { return r->page(0, 0, QString(), QString(), 8, QStringLiteral("1")); })
            << QByteArray("GET") << "/corvalt/resource/page"
            << QueryList{{"pageIndex", "0"}, {"pageSize", "0"},     {"search", ""},
                         {"parentId", ""},   {"resourceType", "8"}, {"isFolder", "1"}}
            << none << none << QStringList() << true;
        // The null path becomes an empty text rather than a JSON null. The suffix is not among the
        // arguments; the request layer adds it, for folders too.
        QTest::newRow("addPlatformResources folder")
            << Call([](HttpReq *r) {
                   return r->addPlatformResources(QStringLiteral("新建分组"), QStringLiteral("1"), QStringLiteral("0"),
                                                  3, 8, QString(), 0);
               })
            << QByteArray("POST") << "/corvalt/resource/addPlatformResources" << QueryList() << json
            << QByteArray("{\"resourceName\":\"新建分组\",\"isFolder\":\"1\",\"parentId\":\"0\",\"uploadChannel\":3,"
                          "\"resourceType\":8,\"filePath\":\"\",\"fileSize\":0,\"fileSuffix\":\".oxlf\"}")
            << QStringList() << true;
        // 5000000000 does not fit in 32 bits, whose largest unsigned value is 4294967295, so this
        // row fails if the size is narrowed on its way. It must also be written out in plain
        // digits.
        QTest::newRow("addPlatformResources file")
            << Call([](HttpReq *r) {
                   return r->addPlatformResources(QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("0"), 3, 3,
                                                  QStringLiteral("https://h/d/x.oxlf"), 5000000000LL);
               })
            << QByteArray("POST") << "/corvalt/resource/addPlatformResources" << QueryList() << json
            << QByteArray(
                   "{\"resourceName\":\"a\",\"isFolder\":\"0\",\"parentId\":\"0\",\"uploadChannel\":3,\"resourceType\":"
                   "3,\"filePath\":\"https://h/d/x.oxlf\",\"fileSize\":5000000000,\"fileSuffix\":\".oxlf\"}")
            << QStringList() << true;
        QTest::newRow("downloadResource")
            << Call([](HttpReq *r) { return r->downloadResource(QStringLiteral("9")); }) << QByteArray("POST")
            << "/corvalt/class/resource/downloadResource" << QueryList() << json << QByteArray("{\"id\":\"9\"}")
            << QStringList() << true;
        QTest::newRow("updateResourceName")
            << Call([](HttpReq *r) { return r->updateResourceName(QStringLiteral("9"), QStringLiteral("新名")); })
            << QByteArray("POST") << "/corvalt/resource/updateResourceName" << QueryList() << json
            << QByteArray("{\"id\":\"9\",\"resourceName\":\"新名\"}") << QStringList() << true;
        QTest::newRow("moveResource") << Call([](HttpReq *r) {
            return r->moveResource({QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("5"));
        }) << QByteArray("POST") << "/corvalt/resource/moveResource"
                                      << QueryList() << json << QByteArray("{\"ids\":[\"1\",\"2\"],\"parentId\":\"5\"}")
                                      << QStringList() << true;
        QTest::newRow("delPlatformResources") << Call([](HttpReq *r) {
            return r->delPlatformResources({QStringLiteral("1"), QStringLiteral("2")});
        }) << QByteArray("DELETE") << "/corvalt/resource/delPlatformResources"
                                              << QueryList() << json << QByteArray("{\"ids\":[\"1\",\"2\"]}")
                                              << QStringList() << true;
        // An empty list is still sent, as an empty array; the call is not skipped.
        QTest::newRow("delPlatformResources empty")
            << Call([](HttpReq *r) { return r->delPlatformResources({}); }) << QByteArray("DELETE")
            << "/corvalt/resource/delPlatformResources" << QueryList() << json << QByteArray("{\"ids\":[]}")
            << QStringList() << true;
        QTest::newRow("addWhiteBoardShareResources")
            << Call([](HttpReq *r) {
                   return r->addWhiteBoardShareResources(QStringLiteral("9"), QStringLiteral("13800000000"));
               })
            << QByteArray("POST") << "/corvalt/resource/addWhiteBoardShareResources" << QueryList() << json
            << QByteArray("{\"id\":\"9\",\"telephone\":\"13800000000\"}") << QStringList() << true;
        // The flag decides algorithmType: true gives 2 here and false gives 1 in the next row.
        // Since timeScope is also 2 here, it is the next row, with 1 and 4, that would show the
        // two swapped.
        QTest::newRow("shareResource with password")
            << Call([](HttpReq *r) { return r->shareResource(QStringLiteral("9"), 3, true, 2); }) << QByteArray("GET")
            << "/corvalt/resource/shareResource"
            << QueryList{{"id", "9"}, {"resType", "3"}, {"algorithmType", "2"}, {"timeScope", "2"}} << none << none
            << QStringList() << true;
        QTest::newRow("shareResource without password")
            << Call([](HttpReq *r) { return r->shareResource(QStringLiteral("9"), 8, false, 4); }) << QByteArray("GET")
            << "/corvalt/resource/shareResource"
            << QueryList{{"id", "9"}, {"resType", "8"}, {"algorithmType", "1"}, {"timeScope", "4"}} << none << none
            << QStringList() << true;
        QTest::newRow("fileUploadCheck")
            << Call([](HttpReq *r) { return r->fileUploadCheck(1234, {QStringLiteral(".oxlf")}, 3); })
            << QByteArray("POST") << "/corvalt/teachingTool/workbench/fileUploadCheck" << QueryList() << json
            << QByteArray("{\"totalFileSize\":1234,\"fileSuffixArry\":[\".oxlf\"],\"resourceType\":3}") << QStringList()
            << true;
        // The map goes out as it is given, the nested list included. No fileSuffix is added,
        // unlike in addPlatformResources.
        QTest::newRow("bulkImportResource")
            << Call([](HttpReq *r) {
                   return r->bulkImportResource(QVariantMap{
                       {"resourceName", "课件"},
                       {"filePath", ""},
                       {"fileSize", 0},
                       {"dtoList", QVariantList{QVariantMap{
                                       {"resourceName", "a"}, {"filePath", "https://h/a.oxlf"}, {"fileSize", 12}}}}});
               })
            << QByteArray("POST") << "/corvalt/resource/bulkImportResource" << QueryList() << json
            << QByteArray("{\"resourceName\":\"课件\",\"filePath\":\"\",\"fileSize\":0,\"dtoList\":[{\"resourceName\":"
                          "\"a\",\"filePath\":\"https://h/a.oxlf\",\"fileSize\":12}]}")
            << QStringList() << true;
        // Both numbers become path segments, in the order of the arguments, and there is no query.
        // The JSON content type is sent although the GET has no body.
        QTest::newRow("recycleList") << Call([](HttpReq *r) { return r->recycleList(30, 2); }) << QByteArray("GET")
                                     << "/corvalt/teachingTool/workbench/recycleList/30/2" << QueryList() << json
                                     << none << QStringList() << true;
        // The body is the bare array, without the "ids" key that moveResource and
        // delPlatformResources wrap around theirs. permanentDelFiles in the next row does the
        // same.
        QTest::newRow("restore") << Call([](HttpReq *r) {
            return r->restore({QStringLiteral("1"), QStringLiteral("2")});
        }) << QByteArray("PUT") << "/corvalt/teachingTool/workbench/restore"
                                 << QueryList() << json << QByteArray("[\"1\",\"2\"]") << QStringList() << true;
        QTest::newRow("permanentDelFiles") << Call([](HttpReq *r) {
            return r->permanentDelFiles({QStringLiteral("1"), QStringLiteral("2")});
        }) << QByteArray("DELETE") << "/corvalt/teachingTool/workbench/permanentDelFiles"
                                           << QueryList() << json << QByteArray("[\"1\",\"2\"]") << QStringList()
                                           << true;
        QTest::newRow("addWhiteBoardPlatformResourcesTranscript")
            << Call([](HttpReq *r) { return r->addWhiteBoardPlatformResourcesTranscript(QStringLiteral("9")); })
            << QByteArray("POST") << "/corvalt/resource/addWhiteBoardPlatformResourcesTranscript" << QueryList() << form
            << none << QStringList{"9"} << true;
        // The id must arrive in its part as UTF-8 bytes.
        QTest::newRow("updateResourceType")
            << Call([](HttpReq *r) { return r->updateResourceType(QStringLiteral("编号9")); }) << QByteArray("POST")
            << "/corvalt/resource/updateResourceType" << QueryList() << form << none << QStringList{"编号9"} << true;
        QTest::newRow("loseSightOf") << Call([](HttpReq *r) { return r->loseSightOf(QStringLiteral("9")); })
                                     << QByteArray("DELETE") << "/corvalt/resource/loseSightOf" << QueryList() << form
                                     << none << QStringList{"9"} << true;
        // The personal centre's set.
        QTest::newRow("getLatestInstaller") << Call([](HttpReq *r) { return r->getLatestInstaller(); })
                                            << QByteArray("GET") << "/version/terminalproduct/getLatestInstaller"
                                            << QueryList{{"perms", "linux:bralen:tavlo2"}, {"versionCode", "200000"}}
                                            << json << none << QStringList() << false;
        QTest::newRow("getSessionUserByToken")
            << Call([](HttpReq *r) { return r->getSessionUserByToken(); }) << QByteArray("GET")
            << "/corvalt/web/whiteWare/getSessionUserByToken" << QueryList() << none << none << QStringList() << true;
        // An empty telephone is sent as an empty item and not left out.
        QTest::newRow("getUserInfo empty telephone")
            << Call([](HttpReq *r) { return r->getUserInfo(QString()); }) << QByteArray("GET")
            << "/corvalt/resource/login/getUserInfo" << QueryList{{"telephone", ""}} << none << none << QStringList()
            << true;
        QTest::newRow("getDictPhaseList")
            << Call([](HttpReq *r) { return r->getDictPhaseList(); }) << QByteArray("GET")
            << "/corvalt/class/resource/getDictPhaseList" << QueryList() << none << none << QStringList() << true;
        QTest::newRow("getSubjects") << Call([](HttpReq *r) { return r->getSubjects(QStringLiteral("12")); })
                                     << QByteArray("GET") << "/corvalt/class/resource/getSubjects"
                                     << QueryList{{"parentId", "12"}} << none << none << QStringList() << true;
        // The ids are text in the maps and must stay quoted in the JSON.
        QTest::newRow("updateUserAndDict")
            << Call([](HttpReq *r) {
                   return r->updateUserAndDict(
                       QStringLiteral("王老师"), QStringLiteral("https://h/a.png"),
                       {QVariantMap{{"dictDataConfigId", "3"}}, QVariantMap{{"dictDataConfigId", "17"}}});
               })
            << QByteArray("POST") << "/corvalt/resource/login/updateUserAndDict" << QueryList() << json
            << QByteArray("{\"userName\":\"王老师\",\"userIconPath\":\"https://h/"
                          "a.png\",\"relateDtoList\":[{\"dictDataConfigId\":\"3\"},{\"dictDataConfigId\":\"17\"}]}")
            << QStringList() << true;
        // A form with no ids: the multipart type must still be sent, while formParts() has to find
        // no parts.
        QTest::newRow("exitLogin") << Call([](HttpReq *r) { return r->exitLogin(); }) << QByteArray("POST")
                                   << "/corvalt/resource/login/exitLogin" << QueryList() << form << none
                                   << QStringList() << true;
    }

    void operationsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QueryList, query);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, json);
        QFETCH(QStringList, formIds);
        QFETCH(bool, withToken);

        answerAll(FakeResponse::json("{\"state\":\"1\",\"data\":{\"ok\":true}}"));
        // The call returns only with its reply, so the request is already on record when the
        // server is asked below.
        const QVariantMap reply = call(request);
        QCOMPARE(reply.value("state").toString(), QStringLiteral("1"));

        const QList<RecordedRequest> seen = fixture.cloud.requests();
        // Exactly one request: a repeated or extra one fails the row.
        QCOMPARE(seen.size(), 1);
        const RecordedRequest &sent = seen.first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, path);
        // Comparing lists checks the order of the items as well as their values, and counts the
        // empty ones.
        QCOMPARE(sent.query.queryItems(QUrl::FullyDecoded), query);
        QCOMPARE(sent.headers.contains("token"), withToken);
        if (withToken)
            QCOMPARE(sent.header("token"), QByteArray("token-A"));

        // Only the start of the type is compared, because a multipart type goes on with its
        // boundary.
        if (contentType.isEmpty())
            QVERIFY2(!sent.headers.contains("content-type"), sent.header("content-type").constData());
        else
            QVERIFY2(sent.header("content-type").startsWith(contentType), sent.header("content-type").constData());

        // The comparison is byte for byte, so the indentation is part of what must be sent.
        if (!json.isEmpty())
            QCOMPARE(sent.body, indentedJson(json));
        // Form rows leave `json` empty, so this branch has to come before the check for an empty
        // body. recycleList, with a JSON type and no JSON, goes to that check.
        if (contentType == "multipart/form-data") {
            const QList<FormPart> parts = formParts(sent);
            QCOMPARE(parts.size(), formIds.size());
            for (int i = 0; i < parts.size(); ++i) {
                // The disposition must be the part's only header line; a Content-Type for the part
                // would fail here. Lower case makes the spelling of the header name irrelevant.
                QCOMPARE(parts[i].headers.trimmed().toLower(),
                         QByteArray("content-disposition: form-data; name=\"id\""));
                QCOMPARE(parts[i].body, formIds[i].toUtf8());
            }
        } else if (json.isEmpty()) {
            QCOMPARE(sent.body, QByteArray());
        }
    }

    void searchTextReachesTheServerAsTyped()
    {
        answerAll(FakeResponse::json("{\"state\":\"1\"}"));
        // Each special character here could change the query: + may be read as a blank, & and =
        // divide items, # ends the query, and %20 would turn into a blank if it were not encoded
        // again.
        const QString typed = QStringLiteral("C++ 语文&a=b%20#x");
        request->page(1, 30, typed, QStringLiteral("0"), 3, QString());
        const RecordedRequest sent = fixture.cloud.requests().value(0);
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), typed);
        // The decoded comparison above can't show this, as QUrlQuery leaves a + alone while a form
        // decoder does not.
        QVERIFY2(!sent.query.query(QUrl::FullyEncoded).contains(QLatin1Char('+')),
                 "a literal + would reach a form decoder as a space");
    }

    void versionCodeFollowsGlobal()
    {
        // State 106 would emit loginOverdue for the operations that replyEnvelope() covers; here
        // it must not.
        answerAll(FakeResponse::json("{\"state\":\"106\"}"));
        QSignalSpy overdueSpy(request, &HttpReq::loginOverdue);
        Global::instance()->setVersionCode(QStringLiteral("200105"));
        request->getLatestInstaller();
        // The version is put back because Global is shared, and the getLatestInstaller row of the
        // wire table expects 200000.
        Global::instance()->setVersionCode(QStringLiteral("200000"));
        QCOMPARE(fixture.cloud.requests().value(0).query.queryItemValue(QStringLiteral("versionCode")),
                 QStringLiteral("200105"));
        QCOMPARE(overdueSpy.count(), 0); // the update check is not filtered
    }

    void twoRequestsAtOnceFromPoolThreads()
    {
        // The answer carries the id of the request it belongs to, so a reply handed to the wrong
        // caller shows. The delay of 200 ms keeps the first exchange open long enough for the
        // second to start beside it.
        fixture.cloud.setHandler([](const RecordedRequest &sent) {
            const QByteArray id = QJsonDocument::fromJson(sent.body).object().value("id").toString().toUtf8();
            FakeResponse response = FakeResponse::json("{\"state\":\"1\",\"data\":\"" + id + "\"}");
            response.delayMs = 200;
            return response;
        });
        QFuture<QVariantMap> first =
            QtConcurrent::run([this] { return request->downloadResource(QStringLiteral("first")); });
        QFuture<QVariantMap> second =
            QtConcurrent::run([this] { return request->downloadResource(QStringLiteral("second")); });
        // result() waits for its call to finish, so no other wait is needed.
        QCOMPARE(first.result().value("data").toString(), QStringLiteral("first"));
        QCOMPARE(second.result().value("data").toString(), QStringLiteral("second"));
    }

    void loginOverdueIsEmittedOnThePoolThread()
    {
        answerAll(FakeResponse::json("{\"state\":\"106\"}"));
        QThread *emittedOn = nullptr;
        // The connection must be direct. `this` lives on the test's thread, so an automatic
        // connection would queue the lambda there, and it would record that thread instead of the
        // emitting one.
        const auto connection = connect(
            request, &HttpReq::loginOverdue, this, [&emittedOn] { emittedOn = QThread::currentThread(); },
            Qt::DirectConnection);
        QThread *poolThread = nullptr;
        // The lambda may hold references to the locals because waitForFinished() keeps them alive
        // until it has ended.
        QtConcurrent::run([&] {
            poolThread = QThread::currentThread();
            request->page(1, 30, QString(), QString(), 3, QString());
        }).waitForFinished();
        // `emittedOn` is captured by reference, so the connection must not outlive this function;
        // a later 106 reply would write to a variable that is gone.
        disconnect(connection);
        // Without this check two null pointers would compare equal if the lambda had never run.
        QVERIFY(poolThread);
        QCOMPARE(emittedOn, poolThread);
    }

    void stalledServerEndsAsNetworkError()
    {
        FakeResponse stalled;
        stalled.hang = true;
        answerAll(stalled);
        QElapsedTimer clock;
        clock.start();
        const QVariantMap reply = request->getDictPhaseList();
        QCOMPARE(reply, (QVariantMap{{"state", "2"}, {"code", "网络异常"}}));
        // The lower bound shows that the call waited for its time-out and did not fail at once for
        // another reason; the upper one shows that it does not wait much longer than that.
        QVERIFY2(clock.elapsed() >= 1500 && clock.elapsed() < 8000, QByteArray::number(clock.elapsed()).constData());
    }

    // Most rows carry a body that would parse as a success, so a client that overlooked the fault
    // would return state 1 and fail the test.
    void hostileRepliesFail_data()
    {
        QTest::addColumn<FakeResponse>("response");
        // The filler alone is as long as the limit, so the JSON around it is what takes the body
        // over.
        FakeResponse large =
            FakeResponse::json("{\"state\":\"1\",\"data\":\"" + QByteArray(CloudFixture::MaxReplyBytes, 'x') + "\"}");
        QTest::newRow("body over the reply limit") << large;
        // qCompress() puts a length of 4 bytes before its data. Dropping it leaves the zlib stream
        // that the HTTP coding "deflate" stands for.
        FakeResponse compressed = FakeResponse::json(qCompress(QByteArray("{\"state\":\"1\"}")).mid(4));
        compressed.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        QTest::newRow("compressed reply") << compressed;
        // Many short fields here, few long ones in the next row: 70 values of 1024 bytes make
        // 71680 bytes, so that head is large without a high count.
        QTest::newRow("many headers") << headerFlood(4000, 1);
        QTest::newRow("long headers") << headerFlood(70, 1024);
        FakeResponse truncated;
        // The head promises 100 bytes and the body has 13 before the connection closes.
        truncated.rawHead = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n";
        truncated.body = "{\"state\":\"1\"}";
        QTest::newRow("body shorter than its length") << truncated;
        QTest::newRow("a million headers") << headerFlood(1000000, 1);
        // "zz" is no hexadecimal number, so the size of the chunk can't be read.
        QTest::newRow("malformed chunk size") << FakeResponse::chunked("zz\r\n{\"state\":\"1\"}\r\n0\r\n\r\n");
        // D is 13, the exact length of the JSON, so the chunk itself is whole; what the body lacks
        // is the final chunk of size 0.
        QTest::newRow("chunked body cut after a chunk") << FakeResponse::chunked("D\r\n{\"state\":\"1\"}\r\n");
    }

    // Each fails as the client reads it, for what it is: the request's
    // time-out (2 s here) is no part of it, and ends a stalled one anyway.
    void hostileRepliesFail()
    {
        QFETCH(FakeResponse, response);
        answerAll(response);
        QElapsedTimer clock;
        clock.start();
        // The limit is on CPU time, since the clock also counts what the server needs to produce a
        // flood. The clock's figure is only logged.
        const qint64 started = TestSupport::threadCpuMs();
        const QVariantMap reply = request->getDictPhaseList();
        const qint64 spentMs = TestSupport::threadCpuMs() - started;
        qInfo("failed after %lld ms of the client's CPU time, %lld ms on the clock", spentMs, clock.elapsed());
        // Asks only that the reply is no success, so a row does not depend on which failure map it
        // ends in.
        QVERIFY(reply.value("state").toString() != QLatin1String("1"));
        QVERIFY2(spentMs < CloudFixture::HostileReplyCpuMs * TestSupport::Slowdown, QByteArray::number(spentMs));
        // The requests ask for no coding at all, so a compressed reply is one the client never
        // offered to read.
        for (const RecordedRequest &sent : fixture.cloud.requests())
            QCOMPARE(sent.header("accept-encoding"), QByteArray("identity"));
    }

    // The end of a cut chunked reply races with the last bytes read; however
    // they meet, the reply fails. Bounded in time as well as in count.
    void cutChunkedReplyNeverSucceeds()
    {
        answerAll(FakeResponse::chunked("D\r\n{\"state\":\"1\"}\r\n"));
        QElapsedTimer clock;
        clock.start();
        int attempts = 0;
        // Stops after 400 calls or 20 seconds, whichever comes first. Each call must give the full
        // network error map, not just some failure.
        for (; attempts < 400 && clock.elapsed() < 20000; ++attempts)
            QCOMPARE(request->getDictPhaseList(), (QVariantMap{{"state", "2"}, {"code", "网络异常"}}));
        // Keeps a slow run from passing on a handful of calls: 100 within 20 seconds allows 200 ms
        // for each.
        QVERIFY2(attempts >= 100, QByteArray::number(attempts).constData());
    }

    void tokenNeverLogged()
    {
        // The capture begins before the token is set, so that a message from setToken() itself
        // would be caught too.
        MessageCapture log;
        Global::instance()->setToken(QStringLiteral("secret-token-123"));
        // Two paths that might write a message are taken: a reply with an expired login, then an
        // HTTP error.
        answerAll(FakeResponse::json("{\"state\":\"106\"}"));
        request->page(1, 30, QString(), QString(), 3, QString());
        answerAll(FakeResponse::json("oops", 500));
        request->exitLogin();
        // Comparing with an empty list, rather than testing a flag, makes a failure print the
        // offending message.
        QCOMPARE(log.containing({QStringLiteral("secret-token-123")}), QStringList());
    }

    void settingsFromFileThenEnvironment()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("servers.ini"));
        {
            // The inner block matters: QSettings writes its file at the latest when it is
            // destroyed, and that has to happen before load() reads it.
            QSettings file(path, QSettings::IniFormat);
            // The two slashes at the end must be gone from the loaded address.
            file.setValue(QStringLiteral("cloud/baseUrl"), QStringLiteral("https://cloud.school.example//"));
            file.setValue(QStringLiteral("objectStorage/credentialsKey"), QStringLiteral("AAAABBBBCCCCDDDD"));
            file.setValue(QStringLiteral("objectStorage/domain"), QStringLiteral("oss.school.example"));
            // A value that is no number must leave the time-out at its default, as the last
            // comparison checks.
            file.setValue(QStringLiteral("timeouts/requestMs"), QStringLiteral("not a number"));
        }
        const QByteArray savedDomain = qgetenv("TAVLO_OSS_DOMAIN");
        const QByteArray savedCloud = qgetenv("TAVLO_CLOUD_BASE_URL");
        const QByteArray savedTimeout = qgetenv("TAVLO_REQUEST_TIMEOUT_MS");
        // These three are cleared so that the file's values can show through; the environment
        // would win over them.
        qunsetenv("TAVLO_CLOUD_BASE_URL");
        qunsetenv("TAVLO_OSS_DOMAIN");
        qunsetenv("TAVLO_REQUEST_TIMEOUT_MS");
        qputenv("TAVLO_CLIENT_SETTINGS", QFile::encodeName(path));
        // The key is the one setting given in both places, with different values, which is what
        // shows the precedence.
        qputenv("TAVLO_OSS_CREDENTIALS_KEY", "EEEEFFFF00001111");

        const ClientSettings settings = ClientSettings::load();

        // The environment is put back before the first comparison, because a failing QCOMPARE
        // returns from the function at once and would leave the changed values to the tests that
        // follow.
        qunsetenv("TAVLO_CLIENT_SETTINGS");
        qputenv("TAVLO_OSS_CREDENTIALS_KEY", CloudFixture::credentialsKey);
        qputenv("TAVLO_OSS_DOMAIN", savedDomain);
        qputenv("TAVLO_CLOUD_BASE_URL", savedCloud);
        qputenv("TAVLO_REQUEST_TIMEOUT_MS", savedTimeout);

        QCOMPARE(settings.cloudBaseUrl, QStringLiteral("https://cloud.school.example"));
        QCOMPARE(settings.objectStorageDomain, QStringLiteral("oss.school.example"));
        QCOMPARE(settings.credentialsKey, QStringLiteral("EEEEFFFF00001111")); // the environment wins
        QCOMPARE(settings.requestTimeoutMs, ClientSettings::defaults().requestTimeoutMs);
    }

    void setTokenAlwaysNotifies()
    {
        Global *global = Global::instance();
        QSignalSpy changed(global, &Global::tokenChanged);
        global->setToken(QStringLiteral("same"));
        global->setToken(QStringLiteral("same"));
        // Setting the same token again must notify again, so setToken() can't skip the signal when
        // the value is unchanged.
        QCOMPARE(changed.count(), 2);
        QVERIFY(global->tempDir().endsWith(QLatin1String("/temp")));
        // The directory need not exist yet, but whatever has that name must be a directory.
        QVERIFY(!QFileInfo::exists(global->tempDir()) || QFileInfo(global->tempDir()).isDir());
    }
};

TAVLO_TEST_CLASS(RequestTest);

#include "tst_requests.moc"
