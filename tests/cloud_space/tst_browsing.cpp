// Listing, paging, the breadcrumb trail and selection of FileManager against
// the fake cloud server.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "SpaceTestKit.h"

#include "CloudPaths.h"
#include "FileManager.h"
#include "Global.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include "TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SpaceTestKit;
using TestSupport::RecordedRequest;

namespace {

QString query(const RecordedRequest &request, const char *key)
{
    return request.query.queryItemValue(QLatin1String(key));
}

// Holds just the two keys of a trail entry, because the tests compare whole maps and an extra key
// would fail them.
QVariantMap entry(const QString &id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("resourceName"), name}};
}

} // namespace

// Each test works on its own FakeSpace, whose root folder "0" starts with three rows, and on its
// own FileManager. The requests recorded by the space show what the manager asked for, and the
// model shows what it made of the answers. Results are read only after settle(), since pages
// arrive asynchronously.
class BrowsingTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Global::instance()->setToken(QStringLiteral("browse-token"));
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        m_space->setFolder(QStringLiteral("0"), 3, QStringLiteral("root"));
    }

    void cleanup()
    {
        // Lets replies still under way arrive before the space that answers them is destroyed.
        settle();
        m_space.reset();
    }

    void firstPageOfTheRoot()
    {
        FileManager manager;
        // Setting the type also puts the root entry into the trail, so it comes before the first
        // search.
        manager.setResourceType(3);
        QCOMPARE(manager.dirList(), (QVariantList{QVariantMap{{"id", 0}, {"resourceName", "我的课件"}}}));
        manager.search();
        settle();
        const QList<RecordedRequest> pages = m_space->requests(CloudPaths::page);
        QCOMPARE(pages.size(), 1);
        const RecordedRequest &page = pages.first();
        QCOMPARE(page.method, QByteArray("GET"));
        QCOMPARE(page.header("token"), QByteArray("browse-token"));
        QCOMPARE(query(page, "pageIndex"), QStringLiteral("1"));
        QCOMPARE(query(page, "pageSize"), QStringLiteral("30"));
        QCOMPARE(query(page, "parentId"), QStringLiteral("0"));
        QCOMPARE(query(page, "resourceType"), QStringLiteral("3"));
        // query() returns an empty string for a missing key too, so hasQueryItem() is needed to
        // show that the key is sent with an empty value.
        QVERIFY(page.query.hasQueryItem(QStringLiteral("search")) && query(page, "search").isEmpty());
        QVERIFY(page.query.hasQueryItem(QStringLiteral("isFolder")) && query(page, "isFolder").isEmpty());
        QCOMPARE(ids(manager.fileModel()), QStringList({"root0", "root1", "root2"}));
        // The rows are QObjects owned by the manager, not by the model.
        QCOMPARE(manager.fileModel()->get(0)->parent(), &manager);
    }

    void rootEntryPerResourceType()
    {
        FileManager plans;
        plans.setResourceType(8);
        QCOMPARE(plans.dirList(), (QVariantList{QVariantMap{{"id", 0}, {"resourceName", "我的教案"}}}));
        plans.setResourceType(8);
        QCOMPARE(plans.dirList().size(), 2); // every change appends a root
    }

    void oneRequestAtATimeAndNoneAfterTheLastPage()
    {
        // With 30 rows a page, 45 rows make two pages, of 30 and 15.
        m_space->setFolder(QStringLiteral("0"), 45, QStringLiteral("r"));
        FileManager manager;
        manager.setResourceType(3);
        manager.search();
        // The first page is still loading, so this call is dropped and not queued: one request is
        // counted below.
        manager.search();
        settle();
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 1);

        manager.search();
        settle();
        QCOMPARE(manager.fileModel()->count(), 45);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "pageIndex"), QStringLiteral("2"));

        manager.search(); // the last page has arrived
        settle();
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 2);

        // reSearch() starts over even after the last page. The new first page replaces the old
        // rows, so 30 are left and not 75.
        manager.reSearch();
        settle();
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 3);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "pageIndex"), QStringLiteral("1"));
        QCOMPARE(manager.fileModel()->count(), 30);
    }

    void failedPageIsAskedAgain()
    {
        m_space->setFolder(QStringLiteral("0"), 45, QStringLiteral("r"));
        FileManager manager;
        manager.setResourceType(3);
        QSignalSpy errors(&manager, &FileManager::error);
        manager.search();
        settle();
        // This answer replaces every page, so the second page fails after the first has been
        // listed.
        m_space->setAnswer(CloudPaths::page, FakeSpace::reply(QStringLiteral("500"), QStringLiteral("服务繁忙")));
        manager.search();
        settle();
        QCOMPARE(errors.count(), 1);
        // The signal's map carries the server's message under "code", not the state "500".
        QCOMPARE(errors.first().first().toMap().value("code").toString(), QStringLiteral("服务繁忙"));
        QCOMPARE(manager.fileModel()->count(), 30);

        m_space->clearAnswer(CloudPaths::page);
        manager.search();
        settle();
        // The failure did not advance the page index: page 2 is asked for again and its 15 rows
        // join the 30 already listed.
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "pageIndex"), QStringLiteral("2"));
        QCOMPARE(manager.fileModel()->count(), 45);
    }

    // Each row starts from the trail root, A, B with B shown. Going back keeps the trail up to and
    // including the target, so "A" leaves 2 entries and "0" leaves 1. A target that is already
    // shown or not in the trail changes nothing and sends no request.
    void trail_data()
    {
        QTest::addColumn<QString>("backTo");
        QTest::addColumn<int>("trailAfter");
        QTest::addColumn<bool>("listsAgain");
        QTest::newRow("the folder shown") << "B" << 3 << false;
        QTest::newRow("the placeholder -1") << "-1" << 3 << false;
        QTest::newRow("an unknown id") << "Z" << 3 << false;
        QTest::newRow("a folder between") << "A" << 2 << true;
        QTest::newRow("the root") << "0" << 1 << true;
    }

    void trail()
    {
        QFETCH(QString, backTo);
        QFETCH(int, trailAfter);
        QFETCH(bool, listsAgain);
        m_space->setFolder(QStringLiteral("A"), 2, QStringLiteral("a"));
        m_space->setFolder(QStringLiteral("B"), 1, QStringLiteral("b"));
        FileManager manager;
        manager.setResourceType(3);
        QVERIFY(listed(manager, 3));
        QSignalSpy trailChanged(&manager, &FileManager::dirListChanged);
        manager.appendPath(QStringLiteral("A"), QStringLiteral("单元一"));
        settle();
        QCOMPARE(trailChanged.count(), 1);
        QCOMPARE(manager.dirList().last().toMap(), entry("A", "单元一"));
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "parentId"), QStringLiteral("A"));
        QCOMPARE(ids(manager.fileModel()), QStringList({"a0", "a1"}));
        manager.appendPath(QStringLiteral("B"), QStringLiteral("第一节"));
        settle();

        // The spy is cleared and the requests are counted only now, so that the two appendPath()
        // calls above do not enter the result.
        trailChanged.clear();
        const int pagesBefore = m_space->requests(CloudPaths::page).size();
        manager.multiBackPath(backTo);
        settle();
        QCOMPARE(manager.dirList().size(), trailAfter);
        QCOMPARE(trailChanged.count(), listsAgain ? 1 : 0);
        QCOMPARE(m_space->requests(CloudPaths::page).size(), pagesBefore + (listsAgain ? 1 : 0));
        if (listsAgain)
            QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "parentId"), backTo);
    }

    void selectAll()
    {
        FileManager manager;
        manager.setResourceType(3);
        manager.allCheckFile(); // nothing listed: nothing to do
        QVERIFY(listed(manager, 3));
        // Rows 0 and 2 are checked and row 1 is not, so the next allCheckFile() has to complete
        // the selection; inverting it would leave only row 1 checked.
        manager.multiCheckFile(0);
        manager.multiCheckFile(2);
        QSignalSpy changed(manager.fileModel(), &CommonModel::dataChanged);
        manager.allCheckFile();
        // One signal per row, including the two that were checked already.
        QCOMPARE(changed.count(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(static_cast<FileModelItem *>(manager.fileModel()->get(i))->checked());
        // With every row checked, the same call clears them all.
        manager.allCheckFile();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!static_cast<FileModelItem *>(manager.fileModel()->get(i))->checked());
    }

    void singleAndMultipleChecks()
    {
        FileManager manager;
        manager.setResourceType(3);
        QVERIFY(listed(manager, 3));
        const auto checked = [&manager] {
            QList<int> rows;
            for (int i = 0; i < manager.fileModel()->count(); ++i) {
                if (static_cast<FileModelItem *>(manager.fileModel()->get(i))->checked())
                    rows << i;
            }
            return rows;
        };
        manager.multiCheckFile(0);
        manager.multiCheckFile(1);
        // multiCheckFile() adds to the selection, while signalCheckFile() replaces it: rows 0 and
        // 1 are cleared and only row 2 stays.
        manager.signalCheckFile(2);
        QCOMPARE(checked(), QList<int>{2});
        // Repeating it keeps the row checked; only multiCheckFile() toggles, as the next step
        // shows.
        manager.signalCheckFile(2);
        QCOMPARE(checked(), QList<int>{2});
        manager.multiCheckFile(2);
        QCOMPARE(checked(), QList<int>{});
        manager.multiCheckFile(0);
        manager.multiCheckFile(1);
        manager.clearCheckedFile();
        QCOMPARE(checked(), QList<int>{});
    }

    // A folder opened while the previous folder's page is still on its way
    // shows only its own rows: the late reply is dropped.
    void openingAFolderDropsTheReplyInFlight()
    {
        m_space->setFolder(QStringLiteral("A"), 2, QStringLiteral("a"));
        m_space->setPageDelay(QStringLiteral("0"), 400);
        FileManager manager;
        manager.setResourceType(3);
        manager.search();
        // The root's request must have reached the server before the folder is opened; otherwise
        // no reply would be in flight to drop.
        QVERIFY(CloudFixture::get().cloud.waitForRequests(1));
        manager.appendPath(QStringLiteral("A"), QStringLiteral("单元一"));
        QVERIFY(CloudFixture::get().cloud.waitForRequests(2));
        // Longer than the 400 ms delay, so the root's late reply has had time to arrive before the
        // rows are compared.
        QTest::qWait(600);
        settle();
        QCOMPARE(ids(manager.fileModel()), QStringList({"a0", "a1"}));
        QVERIFY(!manager.loading());
        manager.search(); // A's only page has arrived: nothing more to ask
        settle();
        // One request for the root and one for A. The dropped reply did not disturb A's paging, so
        // the search above sent nothing.
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 2);
    }

private:
    std::unique_ptr<FakeSpace> m_space;
};

TAVLO_TEST_CLASS(BrowsingTests);

#include "tst_browsing.moc"
