// Sharing without the page: the QR copy's side per screen width, which links
// the desktop is asked to open, and the guarded reference to the shared row.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "CloudPaths.h"
#include "Global.h"
#include "model/FileModelItem.h"
#include "share/FileShareManager.h"
#include "share/QrcodeCopy.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QtTest>

using namespace SpaceTestKit;

class ShareTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Global::instance()->setToken(QStringLiteral("share-token"));
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
    }

    void cleanup()
    {
        settle();
        m_space.reset();
    }

    void qrCopySideFollowsTheScreenWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        // The side grows in whole steps of 220: 3840 is twice 1920 and gives 440, 5760 is three
        // times and gives 660. In between it does not scale, so 2560 stays at 220, and narrower
        // screens such as 1366 do not go below 220.
        QTest::newRow("1366") << 1366 << 220;
        QTest::newRow("1919") << 1919 << 220;
        QTest::newRow("1920") << 1920 << 220;
        QTest::newRow("2560") << 2560 << 220;
        QTest::newRow("3840") << 3840 << 440;
        QTest::newRow("5760") << 5760 << 660;
    }

    void qrCopySideFollowsTheScreenWidth()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        QCOMPARE(QrcodeCopy::sideFor(width), side);
    }

    void onlyWebLinksAreOpened_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://share.example/s/AbC?t=1" << true;
        QTest::newRow("http") << "http://share.example/s/AbC" << true;
        // QUrl turns the scheme into lower case, so this link reaches the handler set for "https"
        // and equals the caught URL.
        QTest::newRow("upper-case scheme") << "HTTPS://share.example/s/AbC" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("smb") << "smb://server/share/setup.exe" << false;
        QTest::newRow("custom handler") << "tavlo-run://anything" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The scheme is a web one but the host is empty, so a check of the scheme alone would let
        // it through.
        QTest::newRow("no host") << "https:///etc/passwd" << false;
        QTest::newRow("relative") << "share.example/s/AbC" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebLinksAreOpened()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        UrlCatcher catcher;
        // Covers the scheme of each data row, the empty one standing for the relative and the
        // empty link. A new row with another scheme needs an entry here: without a handler an
        // opened link would go to the real desktop and not be counted.
        const QStringList schemes{"http", "https", "file", "smb", "tavlo-run", "javascript", ""};
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        FileShareManager manager;
        manager.setShareLink(link);
        manager.openShareLink();
        // Removed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the handlers pointing at a destroyed catcher.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(catcher.opened.first(), QUrl(link));
    }

    void aDeletedRowIsNoLongerShared()
    {
        FileShareManager manager;
        QVERIFY(manager.fileModelItem()); // an empty row of its own at first
        auto *row = new FileModelItem(nullptr);
        row->setId(QStringLiteral("r1"));
        manager.setFileModelItem(row);
        // Made after the row is set, so the one signal counted below is the one caused by the
        // deletion.
        QSignalSpy changed(&manager, &FileShareManager::fileModelItemChanged);
        delete row; // a new listing deletes its rows
        QCOMPARE(changed.count(), 1);
        QCOMPARE(manager.fileModelItem(), nullptr);
        // With a number filled in, the missing row is what is left to stop phoneShare().
        manager.setPhone(QStringLiteral("13800000000"));
        manager.shareUrl();
        manager.phoneShare();
        settle();
        QCOMPARE(CloudFixture::get().cloud.requestCount(), 0);
    }

    void aLinkForAnEarlierRowIsDropped()
    {
        TestSupport::FakeResponse slow =
            FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"),
                             QVariantMap{{"shareLink", "https://share.example/s/first"}, {"sharePwd", ""}});
        // Holds the reply back for 300 ms, so that the row is changed while the request is still
        // under way.
        slow.delayMs = 300;
        m_space->setAnswer(CloudPaths::shareResource, slow);
        // The rows are declared before the manager and so destroyed after it; the manager does not
        // see them deleted in this test.
        FileModelItem first(nullptr);
        FileModelItem second(nullptr);
        FileShareManager manager;
        manager.setFileModelItem(&first);
        manager.shareUrl();
        manager.setFileModelItem(&second); // the dialog opened for another row
        settle();
        // Proves that the link was asked for, so the empty result below means that the reply was
        // dropped.
        QCOMPARE(m_space->requests(CloudPaths::shareResource).size(), 1);
        QCOMPARE(manager.shareLink(), QString());
    }

private:
    std::unique_ptr<FakeSpace> m_space;
};

TAVLO_TEST_CLASS(ShareTests);

#include "tst_share.moc"
