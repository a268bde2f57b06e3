// The user card: user information, schools, logout.
#include "SelvikFixture.h"

#include "SelvikInterface.h"

#include "TestRegistry.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace SelvikFixture;
using TestSupport::FakeResponse;

namespace {

// The literal is UTF-8 text, so it goes through fromUtf8; a list of these maps is what serveUser
// takes as the user's schools.
QVariantMap school(const char *name)
{
    return {{"schoolName", QString::fromUtf8(name)}};
}

// Reads the text straight from the item found by name, so the card must have been built before
// this is called.
QString cardText(const char *name)
{
    return item(name)->property("text").toString();
}

} // namespace

// Each test scripts the server's replies first and then opens the card, because showing the card
// is what sends the session and user information requests. The checks then read the card's items,
// the recorded requests and the signals of the root. Root, managers and servers are shared between
// the tests, so replies and connections must not leak from one into the next.
class CardTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well, so the request counts and first() calls
    // below see that row's requests only.
    void init() { resetServers(); }
    void cleanup() { hideAll(); }

    // The three rows cover the separate forms of the line: a placeholder for an empty list, the
    // bare name for one school, and the first name with the total for more. The number counts the
    // first school too, so three schools give 3 and not 2.
    void schoolLine_data()
    {
        QTest::addColumn<QVariantList>("schools");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << QVariantList() << QStringLiteral("暂无关联学校");
        QTest::newRow("one") << QVariantList{school("实验小学")} << QStringLiteral("实验小学");
        QTest::newRow("three") << QVariantList{school("实验小学"), school("第二中学"), school("第三中学")}
                               << QStringLiteral("实验小学等3个学校");
    }

    void schoolLine()
    {
        QFETCH(QVariantList, schools);
        QFETCH(QString, line);
        serveUser({{"telephone", "13800000001"},
                   {"userName", "王老师"},
                   {"userIconPath", CloudFixture::get().cloud.baseUrl().toString() + "/img/a.png"}},
                  schools);
        QQuickWindow *card = showCard();
        QVERIFY(card);
        QCOMPARE(cardText("cardUserName"), QStringLiteral("王老师"));
        QCOMPARE(cardText("cardSchools"), line);
        // The telephone is not typed in anywhere: it comes from the session reply and must travel
        // on into the query of the second request.
        QCOMPARE(requestsTo(userInfoPath).first().query.queryItemValue("telephone"), QStringLiteral("13800000001"));
        QCOMPARE(requestsTo(userInfoPath).first().header("token"), token.toUtf8());
        // The number of schools is part of the picture's name, so the rows write card-0, card-1
        // and card-3 instead of overwriting one another.
        grab(card, QStringLiteral("card-%1-schools").arg(schools.size()));
    }

    // The avatar's picture comes from a web address, which the engine's
    // checked access hands to the picture reader; a file of the machine that
    // the server names is never loaded.
    void avatarLoadsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loaded");
        // A real picture is saved for the two local rows, so that a missing file is not the reason
        // the avatar stays empty. Both rows name the same file, once as a file URL and once as a
        // bare path.
        QImage green(64, 64, QImage::Format_RGB32);
        green.fill(Qt::green);
        const QString machineFile = m_folder.filePath(QStringLiteral("machine.png"));
        green.save(machineFile);
        QTest::newRow("a web address") << CloudFixture::get().cloud.baseUrl().toString() + "/img/a.png" << true;
        QTest::newRow("a file of the machine") << QUrl::fromLocalFile(machineFile).toString() << false;
        QTest::newRow("a path of the machine") << machineFile << false;
    }

    void avatarLoadsOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, loaded);
        serveUser({{"telephone", "13800000001"}, {"userName", "王老师"}, {"userIconPath", address}}, {});
        QVERIFY(showCard());
        QQuickItem *avatar = item("cardAvatar");
        QVERIFY(avatar);
        // For the refused addresses an empty source can be true from the start, which is why the
        // status is watched for a while afterwards.
        QTRY_COMPARE(avatar->property("source").toUrl().isEmpty(), !loaded);
        // qWaitFor gives true as soon as the status leaves 0, so the negated check demands that it
        // stays 0 for the whole 500 ms and catches a load that begins late.
        if (loaded)
            QCOMPARE(avatar->property("source").toUrl(), QUrl(address));
        else
            QVERIFY(!QTest::qWaitFor([avatar] { return avatar->property("status").toInt() != 0; }, 500));
    }

    void sessionWithoutUserStillAsksWithAnEmptyTelephone_data()
    {
        QTest::addColumn<FakeResponse>("session");
        QTest::newRow("no data") << reply({{"state", "1"}});
        QTest::newRow("no sessionUser") << ok(QVariantMap{{"other", 1}});
    }

    // The session reply names no user, yet the second request must still go out, and the card
    // takes its name from that second reply.
    void sessionWithoutUserStillAsksWithAnEmptyTelephone()
    {
        QFETCH(FakeResponse, session);
        serve(sessionPath, session);
        serve(userInfoPath, ok(QVariantMap{{"sessionUser", QVariantMap{{"userName", "匿名"}}}}));
        showCard();
        QCOMPARE(requestsTo(userInfoPath).size(), 1);
        const QUrlQuery query = requestsTo(userInfoPath).first().query;
        // queryItemValue gives an empty string both for an absent key and for an empty value; only
        // this check tells the two apart.
        QVERIFY(query.hasQueryItem("telephone"));
        QCOMPARE(query.queryItemValue("telephone"), QString());
        QCOMPARE(cardText("cardUserName"), QStringLiteral("匿名"));
    }

    void failedFetchShowsTheCodeAndKeepsTheCard()
    {
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        showCard();
        // The refusal is set only after the card has opened with a good reply, otherwise there
        // would be no earlier name to keep.
        serve(userInfoPath, reply({{"state", "0"}, {"code", "用户不存在"}}));
        QMetaObject::invokeMethod(manager("MyManager"), "getUserInfo");
        settle();
        QCOMPARE(cardText("cardUserName"), QStringLiteral("王老师"));
        QCOMPARE(item("cardToolTip")->property("text").toString(), QStringLiteral("用户不存在"));
        QTRY_VERIFY(item("cardToolTip")->isVisible());
    }

    // Hidden while active and shown again at once, as one test's clean-up and
    // the next test do: the card lost its old activation and has the new
    // one once showCard returns, so the late loss of the old one cannot hide
    // it under a click.
    void cardShownAgainAtOnceHasItsNewActivation()
    {
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        QQuickWindow *card = showCard();
        QVERIFY(card && card->isActive());
        // The spy starts after the first activation, so the two changes counted below are the loss
        // through hide and the gain through showCard.
        QSignalSpy activity(card, &QWindow::activeChanged);
        card->hide();
        QCOMPARE(showCard(), card);
        QCOMPARE(activity.count(), 2);
        QVERIFY(card->isActive());
        // Leaves time for a delayed loss of the old activation to arrive and, if it still counted,
        // to hide the card.
        QTest::qWait(250);
        QVERIFY(card->isVisible());
        QVERIFY(card->isActive());
    }

    void theLastReplyWins()
    {
        // The first fetch's user information comes late, after a second fetch
        // was answered: the card ends with the first fetch's reply.
        serve(sessionPath, ok(QVariantMap{{"sessionUser", QVariantMap{{"telephone", "1"}}}}));
        FakeResponse late = ok(QVariantMap{{"sessionUser", QVariantMap{{"userName", "迟到的"}}}});
        late.delayMs = 1500;
        serve(userInfoPath, late);
        QObject *myManager = manager("MyManager");
        QMetaObject::invokeMethod(myManager, "getUserInfo");
        // Both requests of the first fetch, session and user information, must have reached the
        // server before the reply is replaced. Otherwise the first fetch could pick up the quick
        // reply and nothing would come late.
        QVERIFY(CloudFixture::get().cloud.waitForRequests(2));
        serve(userInfoPath, ok(QVariantMap{{"sessionUser", QVariantMap{{"userName", "先到的"}}}}));
        QMetaObject::invokeMethod(myManager, "getUserInfo");
        // Seeing the quick name first proves that the second fetch was answered before the delayed
        // reply overwrote it.
        QTRY_COMPARE(myManager->property("userName").toString(), QStringLiteral("先到的"));
        QTRY_COMPARE(myManager->property("userName").toString(), QStringLiteral("迟到的"));
        settle();
        QCOMPARE(myManager->property("userName").toString(), QStringLiteral("迟到的"));
    }

    void logoutSignalsInOrderAndEmptiesTheToken()
    {
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        serve(exitLoginPath, ok(QVariant()));
        QQuickWindow *card = showCard();
        QStringList order;
        connect(root(), &SelvikInterface::logout, this, [&order] { order << "logout"; });
        connect(root(), &SelvikInterface::exitLoginSuccess, this, [&order] { order << "exitLoginSuccess"; });
        click(item("cardLogout"));
        // Checked before settle: the card hides on the click itself and does not wait for the
        // server's answer.
        QVERIFY(!card->isVisible());
        settle();
        // The lambdas hold a reference to the local list while the root outlives this test, so a
        // later logout would write to a dead object.
        disconnect(root(), nullptr, this, nullptr);
        QCOMPARE(order, (QStringList{"logout", "exitLoginSuccess"}));
        QCOMPARE(global()->property("m_token").toString(), QString());
        const QList<TestSupport::RecordedRequest> exits = requestsTo(exitLoginPath);
        QCOMPARE(exits.size(), 1);
        QCOMPARE(exits.first().method, QByteArray("POST"));
        // The request still carries the token although the stored one is empty by now, so it must
        // be sent before the token is cleared.
        QCOMPARE(exits.first().header("token"), token.toUtf8());
        QVERIFY(exits.first().header("content-type").startsWith("multipart/form-data; boundary="));
    }

    // Three ways to fail: a refusing state, an HTTP error and an expired login. Only state 106 is
    // expected to raise loginOverdue, hence the count of 1 in that row.
    void failedLogoutKeepsTheLogin_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("overdue");
        QTest::newRow("refused") << reply({{"state", "0"}, {"code", "退出失败"}}) << 0;
        QTest::newRow("server error") << FakeResponse::json("{}", 500) << 0;
        QTest::newRow("login expired") << reply({{"state", "106"}, {"code", "登录过期"}}) << 1;
    }

    void failedLogoutKeepsTheLogin()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, overdue);
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        serve(exitLoginPath, answer);
        showCard();
        QSignalSpy logout(root(), &SelvikInterface::logout);
        QSignalSpy exited(root(), &SelvikInterface::exitLoginSuccess);
        QSignalSpy expired(root(), &SelvikInterface::loginOverdue);
        click(item("cardLogout"));
        settle();
        QCOMPARE(logout.count(), 0);
        QCOMPARE(exited.count(), 0);
        QCOMPARE(expired.count(), overdue);
        // Even the expired login leaves token and user name in place; the shell only gets the
        // signal.
        QCOMPARE(global()->property("m_token").toString(), token);
        QCOMPARE(manager("MyManager")->property("userName").toString(), QStringLiteral("王老师"));
    }

private:
    // A member, because the data function writes the picture before the rows run and the file has
    // to last until they are done.
    QTemporaryDir m_folder;
};

TAVLO_TEST_CLASS(CardTest);

#include "tst_card.moc"
