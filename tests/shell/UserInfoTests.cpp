// The user information: the two requests with the token header, the reply
// states, the newest-fetch rule, the avatar hand-off to the board and the
// round avatar; and that the token never reaches the log.
#include "Global.h"
#include "HttpReq.h"
#include "MainWindow.h"
#include "MyInfo.h"
#include "PngBytes.h"
#include "ShellFixture.h"
#include "StandInJournal.h"
#include "TestRegistry.h"
#include "TestTls.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

// QTest::addColumn and QFETCH carry their values in QVariant, so the reply columns of the
// data-driven tests need this type registered.
Q_DECLARE_METATYPE(TestSupport::FakeResponse)

using namespace ShellFixture;
using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

const QString kSessionPath = QStringLiteral("/corvalt/web/whiteWare/getSessionUserByToken");
const QString kUserInfoPath = QStringLiteral("/corvalt/resource/login/getUserInfo");

// The telephone is pasted into the JSON unescaped, so a quote or backslash in it would break the
// reply.
FakeResponse sessionReply(const QString &telephone)
{
    return FakeResponse::json(
        QStringLiteral(R"({"state":"1","code":"成功","data":{"sessionUser":{"telephone":"%1"},"schoolList":[]}})")
            .arg(telephone)
            .toUtf8());
}

// The two-argument arg() fills both places in one pass, so a percent sequence inside the name is
// not taken for a place marker.
FakeResponse userReply(const QString &name, const QString &icon)
{
    return FakeResponse::json(
        QStringLiteral(R"({"state":"1","code":"成功","data":{"sessionUser":{"userName":"%1","userIconPath":"%2"}}})")
            .arg(name, icon)
            .toUtf8());
}

// Red fills the top h / 2 rows and blue the rest, so an odd height gives blue the extra row: h = 5
// makes 2 red and 3 blue. Together they cover every pixel, which matters because a new QImage
// starts with undefined content. The colours show whether a picture was turned, scaled or cropped.
QImage twoColourPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h / 2, Qt::red);
    painter.fillRect(0, h / 2, w, h - h / 2, Qt::blue);
    return image;
}

FakeResponse pngReply(const QImage &image)
{
    FakeResponse response;
    response.body = TestSupport::pngBytes(image);
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
    return response;
}

// Counts by exact path, whatever the token or query, and starts from zero again after
// cloud().clearRequests().
int requestsFor(const QString &path)
{
    int count = 0;
    const QList<RecordedRequest> requests = cloud().requests();
    for (const RecordedRequest &request : requests)
        count += request.path == path ? 1 : 0;
    return count;
}

QString avatarUrl()
{
    return cloud().baseUrl().toString() + QStringLiteral("/files/avatar.png");
}

// Every message written while it lives.
class LogCapture
{
public:
    // The state is static because qInstallMessageHandler() takes a plain function pointer. Two
    // captures must therefore not overlap: the second would empty the first one's lines and take
    // handle() itself as the previous handler.
    LogCapture()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    QStringList lines() const
    {
        // Messages can come from pool threads, so the list is copied under the lock.
        QMutexLocker lock(&s_lock);
        return s_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&s_lock);
            s_lines.append(message);
        }
        // Passed on outside the lock, so slow output there holds up no other thread that logs, and
        // the test output stays complete.
        s_previous(type, context, message);
    }
    static QMutex s_lock;
    static QStringList s_lines;
    static QtMessageHandler s_previous;
};
QMutex LogCapture::s_lock;
QStringList LogCapture::s_lines;
QtMessageHandler LogCapture::s_previous = nullptr;

} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The cloud server, the Global token and the journal outlive a single test, so init()
// puts them back to a known state before every test and every row.
class UserInfoTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A complete working set of replies: session, user information and picture. A test then
        // replaces just the reply it is about.
        cloud().setHandler(nullptr);
        cloud().setResponse("GET", kSessionPath, sessionReply(QStringLiteral("+8613800000000")));
        cloud().setResponse("GET", kUserInfoPath, userReply(QStringLiteral("王老师"), avatarUrl()));
        cloud().setResponse("GET", QStringLiteral("/files/avatar.png"), pngReply(twoColourPicture(60, 60)));
        cloud().clearRequests();
        Global::instance()->setToken(QStringLiteral("tok-A"));
        StandInJournal::clear();
    }

    void cleanup()
    {
        // Background jobs end first, then the shell goes, and last the plug-in folder it was built
        // from.
        waitForPool();
        m_shell.reset();
        m_folder.reset();
        cloud().setHandler(nullptr);
    }

    void fetchSendsTheTokenAndShowsTheUser()
    {
        MyInfo info;
        QSignalSpy shown(&info, &MyInfo::sigUserInfo);
        info.getUserInfo();
        // Spins the event loop until the signal arrives, since the replies come in asynchronously.
        QTRY_COMPARE(shown.count(), 1);

        QCOMPARE(shown.first(), (QVariantList{QStringLiteral("王老师"), avatarUrl()}));
        QCOMPARE(info.userName(), QStringLiteral("王老师"));
        QCOMPARE(info.userIconPath(), avatarUrl());
        // The order matters: the telephone in the second request comes from the reply to the
        // first.
        const QList<RecordedRequest> requests = cloud().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].path, kSessionPath);
        QCOMPARE(requests[1].path, kUserInfoPath);
        // Sent as it stands: a raw "+" would reach the server as a blank.
        QCOMPARE(requests[1].query.queryItemValue(QStringLiteral("telephone"), QUrl::FullyDecoded),
                 QStringLiteral("+8613800000000"));
        // The encoded form shows what travels: "+" as %2B, and telephone as the sole query item.
        QCOMPARE(requests[1].query.query(QUrl::FullyEncoded), QStringLiteral("telephone=%2B8613800000000"));
        for (const RecordedRequest &request : requests) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.header("token"), QByteArray("tok-A"));
        }
    }

    // Each row replaces the reply of one path and names the state the error must carry and how
    // often loginOverdue must fire. State 106 in a good HTTP reply counts as an expired login,
    // whichever of the two requests gets it.
    void failedFetchKeepsTheShownUser_data()
    {
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("overdue");
        QTest::newRow("session expired") << kSessionPath << FakeResponse::json(R"({"state":"106","code":"登录已过期"})")
                                         << "106" << 1;
        // The body says 106, but the HTTP status 500 wins: the state is "2" and no expired login
        // is reported.
        QTest::newRow("session server error")
            << kSessionPath << FakeResponse::json(R"({"state":"106"})", 500) << "2" << 0;
        // A server that stalls must end like a server error, and within the wait of QTRY_COMPARE,
        // five seconds by default.
        FakeResponse stalled;
        stalled.hang = true;
        QTest::newRow("session server stalls") << kSessionPath << stalled << "2" << 0;
        QTest::newRow("user refused") << kUserInfoPath << FakeResponse::json(R"({"state":"0","code":"无此用户"})")
                                      << "0" << 0;
        // Here the state is a JSON number instead of a string, and must be understood all the
        // same.
        QTest::newRow("user expired") << kUserInfoPath << FakeResponse::json(R"({"state":106})") << "106" << 1;
        QTest::newRow("user reply not JSON")
            << kUserInfoPath << FakeResponse::json("<html>busy</html>") << QString() << 0;
        // A reply past the size limits is given up on, not read whole.
        const QByteArray expiredBody = R"({"state":"106"})";
        // Blanks after a JSON value are legal, so without the size limit this body would parse and
        // report state 106 with one loginOverdue. The expected "2" and 0 show that the limit
        // stepped in.
        QTest::newRow("session reply over the size limit")
            << kSessionPath << FakeResponse::json(expiredBody + QByteArray(kMaxReplyBytes, ' ')) << "2" << 0;
        QTest::newRow("session headers flood")
            << kSessionPath << FakeResponse::headerFlood(4000, 1, expiredBody) << "2" << 0;
        // qCompress() puts a four-byte length before the zlib stream; mid(4) drops it and leaves
        // what HTTP calls deflate. Were it decoded, the row would give 106 and one loginOverdue
        // instead of an empty state and none.
        FakeResponse compressed = FakeResponse::json(qCompress(expiredBody).mid(4));
        compressed.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        // Asked for uncompressed: a compressed body anyway stays undecoded bytes.
        QTest::newRow("compressed user reply") << kUserInfoPath << compressed << QString() << 0;
    }

    void failedFetchKeepsTheShownUser()
    {
        QFETCH(QString, failingPath);
        QFETCH(FakeResponse, reply);
        QFETCH(QString, state);
        QFETCH(int, overdue);
        MyInfo info;
        QSignalSpy shown(&info, &MyInfo::sigUserInfo);
        QSignalSpy failed(&info, &MyInfo::error);
        QSignalSpy expired(HttpReq::instance(), &HttpReq::loginOverdue);
        // A good fetch comes first, so there is a shown user that the failing second fetch could
        // wrongly wipe out.
        info.getUserInfo();
        QTRY_COMPARE(shown.count(), 1);

        cloud().setResponse("GET", failingPath, reply);
        info.getUserInfo();
        QTRY_COMPARE(failed.count(), 1);
        const QVariantMap error = failed.first().first().toMap();
        QCOMPARE(error.value(QStringLiteral("state")).toString(), state);
        // State "2" stands for a transport failure, which also carries a fixed message text.
        if (state == QLatin1String("2"))
            QCOMPARE(error.value(QStringLiteral("code")).toString(), QStringLiteral("网络异常"));
        QTRY_COMPARE(expired.count(), overdue);
        // Still the one signal of the first fetch: a failure emits error and leaves name and icon
        // path untouched.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(info.userName(), QStringLiteral("王老师"));
        QCOMPARE(info.userIconPath(), avatarUrl());
    }

    void missingUserFieldsGiveEmptyValues()
    {
        cloud().setResponse("GET", kSessionPath, FakeResponse::json(R"({"state":"1","data":{"schoolList":[]}})"));
        cloud().setResponse("GET", kUserInfoPath, FakeResponse::json(R"({"state":"1","data":{}})"));
        MyInfo info;
        // Starting from a non-empty name proves that the missing field overwrites it; otherwise
        // the empty result could just be the initial value.
        info.setUserName(QStringLiteral("old"));
        QSignalSpy shown(&info, &MyInfo::sigUserInfo);
        info.getUserInfo();
        QTRY_COMPARE(shown.count(), 1);

        // value(1) yields an empty request when there is no second one, so the check below fails
        // instead of the list access going out of range.
        const RecordedRequest second = cloud().requests().value(1);
        // The parameter is sent even when the session reply has no telephone, with an empty value.
        QVERIFY(second.query.hasQueryItem(QStringLiteral("telephone")));
        QCOMPARE(second.query.queryItemValue(QStringLiteral("telephone")), QString());
        QCOMPARE(shown.first(), (QVariantList{QString(), QString()}));
        QCOMPARE(info.userName(), QString());
    }

    void onlyTheNewestFetchIsShown()
    {
        // The slow token leads to telephone "1" and the fast one to "2", and the user reply picks
        // its name by that telephone. The name shown at the end therefore tells which of the two
        // fetches it came from.
        cloud().setHandler([](const RecordedRequest &request) {
            const bool slow = request.header("token") == "tok-slow";
            FakeResponse response =
                request.path == kSessionPath
                    ? sessionReply(slow ? QStringLiteral("1") : QStringLiteral("2"))
                    : userReply(request.query.queryItemValue(QStringLiteral("telephone")) == QLatin1String("1")
                                    ? QStringLiteral("旧用户")
                                    : QStringLiteral("新用户"),
                                QString());
            if (slow && request.path == kSessionPath)
                response.delayMs = 600;
            return response;
        });
        MyInfo info;
        QSignalSpy shown(&info, &MyInfo::sigUserInfo);
        Global::instance()->setToken(QStringLiteral("tok-slow"));
        info.getUserInfo();
        // The first session request must have arrived with tok-slow before the token changes, or
        // both fetches might carry tok-fast and neither would be delayed.
        QVERIFY(cloud().waitForRequests(1));
        Global::instance()->setToken(QStringLiteral("tok-fast"));
        info.getUserInfo();

        // Four requests mean that the older fetch also went on to its second request. Its result
        // is thus really dropped on arrival, after the newer user is already shown, and not just
        // still outstanding.
        QVERIFY(cloud().waitForRequests(4, 5000));
        waitForPool();
        QCOMPARE(info.userName(), QStringLiteral("新用户"));
        QCOMPARE(shown.count(), 1);
    }

    void everyTokenChangeFetchesThroughTheSidebar()
    {
        startShell();
        // The side bar comes with the first login.
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-0"));
        // Each fetch asks for the session first and the user second, so a counted user request
        // implies that its session request is counted too.
        QTRY_COMPARE(requestsFor(kUserInfoPath), 1);
        waitForPool();
        cloud().clearRequests();
        // Setting the same token twice must fetch twice: the call counts, not a difference in
        // value.
        Global::instance()->setToken(QStringLiteral("tok-A"));
        Global::instance()->setToken(QStringLiteral("tok-A"));
        QTRY_COMPARE(requestsFor(kUserInfoPath), 2);
        waitForPool();
        // Checked after the pool is idle, so a surplus fetch would show up as a third request.
        QCOMPARE(requestsFor(kSessionPath), 2);

        // A changed profile in the personal centre fetches again.
        emitSignal(root(*m_folder, Part::Selvik), "userInfoUpdated");
        QTRY_COMPARE(requestsFor(kUserInfoPath), 3);
        waitForPool();
        QCOMPARE(requestsFor(kSessionPath), 3);
    }

    void avatarReachesTheBoardAsACircle()
    {
        startShell();
        m_shell->onOskelUserInfo(QStringLiteral("王老师"), avatarUrl());
        QTRY_COMPARE(journal(QStringLiteral("Oskel.setUserInfo")), QStringList{"Oskel.setUserInfo(王老师, 60x60)"});

        const QImage avatar = root(*m_folder, Part::Oskel)->property("lastAvatar").value<QPixmap>().toImage();
        // Row 10 lies in the red half and row 50 in the blue one, so the picture is the right way
        // up. The circle has its centre near (30, 30) and radius 30; (1, 1) is about 41 away,
        // hence cut to transparent.
        QCOMPARE(avatar.pixelColor(30, 10), QColor(Qt::red));
        QCOMPARE(avatar.pixelColor(30, 50), QColor(Qt::blue));
        QCOMPARE(avatar.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(avatar.pixelColor(58, 58).alpha(), 0);
        const RecordedRequest download = cloud().requests().last();
        QCOMPARE(download.path, QStringLiteral("/files/avatar.png"));
        // The avatar address comes out of the user data and could name another host, so the login
        // token does not go along.
        QVERIFY(download.header("token").isEmpty());
        QCOMPARE(download.header("accept-encoding"), QByteArray("identity"));
    }

    // Addresses that are not absolute http or https ones; none may lead to a download or a call to
    // the board.
    void avatarComesOnlyFromWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/avatar.png");
        QTest::newRow("resource") << QStringLiteral("qrc:/Tavlo2/images/logo.ico");
        QTest::newRow("relative path") << QStringLiteral("files/avatar.png");
        QTest::newRow("empty") << QString();
    }

    void avatarComesOnlyFromWebAddresses()
    {
        QFETCH(QString, address);
        startShell();
        cloud().clearRequests();
        m_shell->onOskelUserInfo(QStringLiteral("王老师"), address);
        // There is no signal to wait for when nothing should happen. The pool is drained first,
        // then the event loop runs briefly so that a result queued for the main thread would still
        // be delivered and noticed.
        waitForPool();
        QTest::qWait(100);
        QCOMPARE(journal(QStringLiteral("Oskel.setUserInfo")), QStringList());
        QCOMPARE(cloud().requestCount(), 0);
    }

    // An empty boardGets means the board is not called at all, as for a failed download. A
    // completed download that does not decode still reaches the board, with a null picture written
    // as 0x0.
    void brokenAvatarDownloads_data()
    {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<QStringList>("boardGets");
        FakeResponse missing;
        missing.status = 404;
        FakeResponse text;
        text.body = "not a picture";
        QTest::newRow("missing") << missing << QStringList();
        FakeResponse stalled;
        stalled.hang = true;
        QTest::newRow("stalled") << stalled << QStringList();
        QTest::newRow("not a picture") << text << QStringList{"Oskel.setUserInfo(王老师, 0x0)"};
        // Trailing bytes after the picture: read whole, it would decode.
        FakeResponse oversized = pngReply(twoColourPicture(64, 64));
        // The padding alone is kMaxReplyBytes long, so with the picture in front the body is sure
        // to pass the limit.
        oversized.body += QByteArray(kMaxReplyBytes, '\0');
        QTest::newRow("picture over the size limit") << oversized << QStringList();
    }

    void brokenAvatarDownloads()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(QStringList, boardGets);
        startShell();
        cloud().setResponse("GET", QStringLiteral("/files/avatar.png"), reply);
        m_shell->onOskelUserInfo(QStringLiteral("王老师"), avatarUrl());
        waitForPool();
        QTRY_COMPARE(journal(QStringLiteral("Oskel.setUserInfo")), boardGets);
    }

    // In the 200x100 row the result is 200x200 with the picture in rows 0 to 99: (100, 25) is red
    // and (100, 150) lies below it, so is clear. In the 50x100 row the result is 50x50 and shows
    // the red rows 0 to 49; a picture squeezed to fit would be blue at (25, 25).
    void roundAvatar_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QPoint>("redPoint");
        QTest::addColumn<QPoint>("clearPoint");
        // The result is width x width; corners are cut, a taller picture loses its bottom.
        QTest::newRow("square") << QSize(64, 64) << QPoint(32, 2) << QPoint(1, 1);
        QTest::newRow("wide 200x100: picture in the top half")
            << QSize(200, 100) << QPoint(100, 25) << QPoint(100, 150);
        QTest::newRow("tall 50x100: top half only") << QSize(50, 100) << QPoint(25, 25) << QPoint(1, 1);
    }

    void roundAvatar()
    {
        QFETCH(QSize, source);
        QFETCH(QPoint, redPoint);
        QFETCH(QPoint, clearPoint);
        const QPixmap picture = QPixmap::fromImage(twoColourPicture(source.width(), source.height()));
        const QImage round = MainWindow::getRoundRectImage(picture, source.width() / 2, source.width() / 2).toImage();
        QCOMPARE(round.size(), QSize(source.width(), source.width()));
        QCOMPARE(round.pixelColor(redPoint), QColor(Qt::red));
        QCOMPARE(round.pixelColor(clearPoint).alpha(), 0);
        // A null picture gives a null result, not an empty circle.
        QVERIFY(MainWindow::getRoundRectImage(QPixmap(), 0, 0).isNull());
    }

    void lateResultsOfASignedOutUserAreDropped_data()
    {
        QTest::addColumn<QString>("slowPath");
        QTest::newRow("user information still on its way") << kSessionPath;
        QTest::newRow("avatar still on its way") << QStringLiteral("/files/avatar.png");
    }

    void lateResultsOfASignedOutUserAreDropped()
    {
        QFETCH(QString, slowPath);
        startShell();
        // slowPath is captured by value because the handler stays set until cleanup(), when the
        // locals of this function are gone.
        cloud().setHandler([slowPath](const RecordedRequest &request) {
            FakeResponse response;
            response.status = 0; // the fixed answers
            // A session request without a token is refused as for a signed-out user; the fixed
            // answer would accept it and bring the user back.
            if (request.path == kSessionPath && request.header("token").isEmpty()) {
                response = FakeResponse::json(R"({"state":"106","code":"请先登录"})");
            } else if (request.path == slowPath) {
                response = slowPath == kSessionPath ? sessionReply(QStringLiteral("13800000000"))
                                                    : pngReply(twoColourPicture(60, 60));
                // Half a second keeps this reply on its way while the logout below is handled.
                response.delayMs = 500;
            }
            return response;
        });
        cloud().clearRequests();
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-leaving"));
        // (the side bar loads the avatar too)
        QTRY_VERIFY(requestsFor(slowPath) >= 1);
        emitSignal(root(*m_folder, Part::Selvik), "logout");
        waitForPool();
        QTest::qWait(100);

        auto *info = m_shell->findChild<MyInfo *>();
        // In the avatar row the name may already have been set before the logout, so this also
        // checks that signing out clears it.
        QCOMPARE(info->userName(), QString());
        QCOMPARE(info->userIconPath(), QString());
        QCOMPARE(journal(QStringLiteral("Oskel.setUserInfo")), QStringList());
    }

    void avatarServerCertificateIsChecked()
    {
        const TestSupport::TestTls tls = TestSupport::TestTls::create();
        QVERIFY(tls.isValid());
        TestSupport::FakeHttpServer secure;
        secure.setTls(tls.certificate, tls.key);
        QVERIFY(secure.start());
        secure.setResponse("GET", QStringLiteral("/avatar.png"), pngReply(twoColourPicture(40, 40)));
        const QString address = secure.baseUrl().toString() + QStringLiteral("/avatar.png");
        startShell();

        // The certificate is not yet trusted, so the download must fail and the board gets
        // nothing.
        m_shell->onOskelUserInfo(QStringLiteral("王老师"), address);
        waitForPool();
        QTest::qWait(100);
        QCOMPARE(journal(QStringLiteral("Oskel.setUserInfo")), QStringList());

        // Trust applies to the whole process, so it must come after the refused attempt. The same
        // address then works, which shows that the certificate alone was the obstacle. The 40x40
        // size sets this picture apart from the usual 60x60 one.
        tls.trustInThisProcess();
        m_shell->onOskelUserInfo(QStringLiteral("王老师"), address);
        QTRY_COMPARE(journal(QStringLiteral("Oskel.setUserInfo")), QStringList{"Oskel.setUserInfo(王老师, 40x40)"});
    }

    void tokenNeverReachesTheLog()
    {
        const QString token = QStringLiteral("tok-secret-7f3a9c");
        // Capturing starts before the shell does, so its start-up messages are covered too.
        LogCapture log;
        startShell();
        emitSignal(root(*m_folder, Part::Login), "login", token);
        QTRY_COMPARE(journal(QStringLiteral("Oskel.setUserInfo")), QStringList{"Oskel.setUserInfo(王老师, 60x60)"});
        // From here on the session is refused, which takes the logging through the expired-login
        // path as well.
        cloud().setResponse("GET", kSessionPath, FakeResponse::json(R"({"state":"106","code":"登录已过期"})"));
        {
            MessageBoxCatcher catcher;
            emitSignal(root(*m_folder, Part::Selvik), "userInfoUpdated");
            waitForPool();
            emitSignal(root(*m_folder, Part::Nubra), "loginOverdue");
            // The refused fetch and the signal from the plug-in both report an expired login, yet
            // exactly one message box may appear.
            QTRY_COMPARE(catcher.boxes().size(), 1);
        }
        emitSignal(root(*m_folder, Part::Selvik), "logout");
        waitForPool();

        const QStringList lines = log.lines();
        // Guards the loop below, which would pass on an empty log: the successful fetch must have
        // left its line.
        QVERIFY2(lines.filter(QStringLiteral("userName==")).size() == 1, "the fetch wrote its lines");
        for (const QString &line : lines)
            QVERIFY2(!line.contains(token), qPrintable(line));
        // The token really was sent, so its absence from the log is not for want of use.
        QCOMPARE(cloud().requests().first().header("token"), token.toUtf8());
    }

private:
    void startShell()
    {
        // The folder must exist before makeShell() gets a reference to it.
        m_folder = std::make_unique<PluginFolder>(allParts());
        m_shell = makeShell(*m_folder);
    }

    // Members are destroyed in reverse order, so the shell goes before its folder here too, as in
    // cleanup().
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
};

TAVLO_TEST_CLASS(UserInfoTests);

#include "UserInfoTests.moc"
