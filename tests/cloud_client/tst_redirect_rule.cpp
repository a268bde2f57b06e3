// Which redirects a reply follows: the hop judged on the two addresses as
// libcurl reads them, under each policy, and the verb the next hop uses.
#include "RedirectRule.h"

#include "TestRegistry.h"

#include <QtTest>

// Runs tables of cases through RedirectRule directly, with no server or transfer involved. hops()
// hands judge() a policy and two raw addresses and checks the error in the verdict, while
// statusesAndVerbs() asks follows() and turnsIntoGet() about a status and a verb. QtTest pairs
// each slot with its _data twin and looks columns up by name at run time, so a renamed or retyped
// column has to change in both.
class RedirectRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void hops_data()
    {
        // Policy and error travel as int, and the enum values are put in int constants first,
        // because QtTest checks each streamed value against its column's type.
        QTest::addColumn<int>("policy");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("error"); // QNetworkReply::NetworkError; NoError: followed
        const int noLessSafe = QNetworkRequest::NoLessSafeRedirectPolicy;
        const int sameOrigin = QNetworkRequest::SameOriginRedirectPolicy;
        const int followed = QNetworkReply::NoError;
        const int insecure = QNetworkReply::InsecureRedirectError;
        const int unsupported = QNetworkReply::ProtocolUnknownError;

        QTest::newRow("http to https") << noLessSafe << QByteArray("http://a.example/x")
                                       << QByteArray("https://b.example/y") << followed;
        QTest::newRow("https to http") << noLessSafe << QByteArray("https://a.example/x")
                                       << QByteArray("http://a.example/x") << insecure;
        // Passes only if host case is ignored and 443 is taken as the port that https implies.
        QTest::newRow("same origin, its default port named")
            << sameOrigin << QByteArray("https://A.example/x") << QByteArray("https://a.example:443/y") << followed;
        // Port 80 is what http implies, so the source is the plain origin and 81 alone makes the
        // difference.
        QTest::newRow("same origin asked, another port")
            << sameOrigin << QByteArray("http://a.example:80/") << QByteArray("http://a.example:81/") << insecure;
        // Hosts are compared as written, not by the machine they lead to.
        QTest::newRow("same origin asked, another host")
            << sameOrigin << QByteArray("http://127.0.0.1/") << QByteArray("http://localhost/") << insecure;
        QTest::newRow("to file://") << noLessSafe << QByteArray("http://a.example/") << QByteArray("file:///etc/passwd")
                                    << unsupported;
        QTest::newRow("to ftp://") << noLessSafe << QByteArray("http://a.example/") << QByteArray("ftp://a.example/f")
                                   << unsupported;
        QTest::newRow("to nothing") << noLessSafe << QByteArray("http://a.example/") << QByteArray() << unsupported;
        // Refused although both addresses share one origin: the policy alone decides here.
        QTest::newRow("waiting for the user")
            << int(QNetworkRequest::UserVerifiedRedirectPolicy) << QByteArray("http://a.example/")
            << QByteArray("http://a.example/b") << insecure;
    }

    void hops()
    {
        QFETCH(int, policy);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, error);
        const RedirectRule::Verdict verdict = RedirectRule::judge(QNetworkRequest::RedirectPolicy(policy), from, to);
        QCOMPARE(int(verdict.error), error);
        // A refusal must carry a text and a followed hop must carry none.
        QCOMPARE(verdict.allowed(), verdict.text.isEmpty());
    }

    void statusesAndVerbs_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("follows"); // under the "no less safe" policy
        QTest::addColumn<bool>("turnsGet");
        QTest::newRow("303 after a POST") << 303 << QByteArray("POST") << true << true;
        // A HEAD stays a HEAD even after 303, where a POST turns into a GET.
        QTest::newRow("303 after a HEAD") << 303 << QByteArray("HEAD") << true << false;
        QTest::newRow("302 after a POST") << 302 << QByteArray("POST") << true << true;
        // Under 302 the POST above changes its verb but a PUT keeps it.
        QTest::newRow("302 after a PUT") << 302 << QByteArray("PUT") << true << false;
        QTest::newRow("307 after a POST") << 307 << QByteArray("POST") << true << false;
        QTest::newRow("308 after a DELETE") << 308 << QByteArray("DELETE") << true << false;
        // 300 and 304 show that being in the 3xx range is not enough to be followed.
        QTest::newRow("300") << 300 << QByteArray("GET") << false << false;
        QTest::newRow("304") << 304 << QByteArray("GET") << false << false;
    }

    void statusesAndVerbs()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, verb);
        QFETCH(bool, follows);
        QFETCH(bool, turnsGet);
        QCOMPARE(RedirectRule::follows(status, QNetworkRequest::NoLessSafeRedirectPolicy), follows);
        // Holds for each row, also those followed under the other policy.
        QVERIFY(!RedirectRule::follows(status, QNetworkRequest::ManualRedirectPolicy));
        QCOMPARE(RedirectRule::turnsIntoGet(status, verb), turnsGet);
    }
};

TAVLO_TEST_CLASS(RedirectRuleTest);
#include "tst_redirect_rule.moc"
