// The recycle bin's manager against the fake cloud server: paging, the
// selection, and restoring or deleting for good one row or the ticked rows.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "CloudPaths.h"
#include "Global.h"
#include "model/CommonModel.h"
#include "model/RecycleBinModelItem.h"
#include "recycle/RecycleBinManager.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace SpaceTestKit;
using TestSupport::RecordedRequest;

namespace {

// Path the fake server records a listing request under: the list path, the page size, then the
// page number, so page 2 ends in "/30/2". The 30 has to match the size the manager asks for, or
// the requests looked up by this path would not be found.
QString pagePath(int pageNumber)
{
    return QStringLiteral("%1/30/%2").arg(QLatin1String(CloudPaths::recycleList)).arg(pageNumber);
}

// Ids of the loaded rows in row order. The cast is unchecked, so it relies on the manager's model
// holding RecycleBinModelItem rows.
QStringList recycleIds(const RecycleBinManager &manager)
{
    QStringList ids;
    const CommonModel *model = manager.recycleBinModel();
    for (int i = 0; i < model->count(); ++i)
        ids.append(static_cast<RecycleBinModelItem *>(model->get(i))->id());
    return ids;
}

// Each id carries the row it starts on (e0, e1, ...), so the ids left after an operation tell
// which rows went and whether the order held.
QVariantList entries(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(FakeSpace::recycled(QStringLiteral("e%1").arg(i), 10));
    return list;
}

// Comparing parsed values keeps the tests independent of the JSON's spacing. A body that does not
// parse gives an invalid QVariant, which never equals the expected list.
QVariant jsonBody(const RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).toVariant();
}

} // namespace

// Each test fills the fake bin, builds its own manager, calls reSearch() and then settle().
// Replies arrive asynchronously, so the model may be read only after settling; the same holds
// after each operation that sends a request.
class RecycleBinTests : public QObject
{
    Q_OBJECT

private slots:
    // The token lives in the Global singleton and the server in the shared fixture, so both are
    // set up anew before each test.
    void init()
    {
        Global::instance()->setToken(QStringLiteral("bin-token"));
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
    }

    void cleanup()
    {
        // Lets replies still on their way arrive before the fake space that serves them is
        // destroyed.
        settle();
        m_space.reset();
    }

    // 65 entries make pages of 30, 30 and 5, so the row count goes 30, 60, 65 and the third page
    // is the last one.
    void pagesOfThirtyUntilTheLast()
    {
        m_space->setRecycleBin(entries(65));
        RecycleBinManager manager;
        manager.reSearch();
        settle();
        QCOMPARE(manager.recycleBinModel()->count(), 30);
        // value(0) yields an empty request when none was recorded, so a missing request fails the
        // comparisons below instead of reading past the end of the list.
        const RecordedRequest first = m_space->requests(pagePath(1)).value(0);
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.header("content-type"), QByteArray("application/json"));
        QVERIFY(first.body.isEmpty());

        // A failed page 2 is asked for again with its number.
        m_space->setAnswer(pagePath(2), FakeSpace::reply(QStringLiteral("2"), QStringLiteral("网络异常")));
        QSignalSpy errors(&manager, &RecycleBinManager::error);
        manager.search();
        settle();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(manager.recycleBinModel()->count(), 30);
        // Without the fixed answer the fake server serves page 2 from the entries again.
        m_space->clearAnswer(pagePath(2));
        // One search() asks for one page. Settling in between lets page 2 arrive before page 3 is
        // asked for, so page 2 ends with two requests, the failed one and its repeat, and page 3
        // with one.
        manager.search();
        settle();
        manager.search();
        settle();
        QCOMPARE(manager.recycleBinModel()->count(), 65);
        QCOMPARE(m_space->requests(pagePath(2)).size(), 2);
        QCOMPARE(m_space->requests(pagePath(3)).size(), 1);

        // Nothing after the last page; a new listing starts at page 1.
        const int requests = CloudFixture::get().cloud.requestCount();
        manager.search();
        settle();
        QCOMPARE(CloudFixture::get().cloud.requestCount(), requests);
        manager.reSearch();
        settle();
        // The second request for page 1 replaces the rows: 30 remain, where appending to the 65
        // would give 95.
        QCOMPARE(m_space->requests(pagePath(1)).size(), 2);
        QCOMPARE(recycleIds(manager).first(), QStringLiteral("e0"));
        QCOMPARE(manager.recycleBinModel()->count(), 30);
    }

    void rowsCarryTheServerValues()
    {
        // The second entry holds nothing but a numeric id, to pin the defaults: the id becomes the
        // text "7", a missing name is empty and missing days are 0.
        m_space->setRecycleBin({FakeSpace::recycled("f", 1, 1), QVariantMap{{"id", 7}}});
        RecycleBinManager manager;
        manager.reSearch();
        settle();
        auto *folder = static_cast<RecycleBinModelItem *>(manager.recycleBinModel()->get(0));
        QCOMPARE(folder->toVariant().toMap(), (QVariantMap{{"checked", false},
                                                           {"id", "f"},
                                                           {"resourceName", QStringLiteral("回收f")},
                                                           {"remainingDays", 1},
                                                           {"fileSizeDisplay", "-"},
                                                           {"isFolder", 1}}));
        auto *bare = static_cast<RecycleBinModelItem *>(manager.recycleBinModel()->get(1));
        QCOMPARE(bare->id(), QStringLiteral("7"));
        QCOMPARE(bare->resourceName(), QString());
        QCOMPARE(bare->remainingDays(), 0);
    }

    // Both requests reach the server, but only the second reply may fill the model. If the first
    // were used too, the three ids would appear twice.
    void aNewListingDropsThePageOnItsWay()
    {
        m_space->setRecycleBin(entries(3));
        RecycleBinManager manager;
        manager.reSearch();
        manager.reSearch(); // asks at once, the first reply is dropped
        QVERIFY(manager.loading());
        settle();
        QCOMPARE(m_space->requests(pagePath(1)).size(), 2);
        QCOMPARE(recycleIds(manager), (QStringList{"e0", "e1", "e2"}));
        QVERIFY(!manager.loading());
    }

    void selection()
    {
        m_space->setRecycleBin(entries(3));
        RecycleBinManager manager;
        manager.reSearch();
        settle();
        QSignalSpy changed(manager.recycleBinModel(), &CommonModel::dataChanged);
        // Reads the ticks from the model on each call, so it shows the state at that moment. It
        // expects exactly the three rows loaded above.
        const auto ticked = [&] {
            QList<int> rows;
            for (int i = 0; i < 3; ++i)
                if (static_cast<RecycleBinModelItem *>(manager.recycleBinModel()->get(i))->checked())
                    rows.append(i);
            return rows;
        };
        // The ticks go {0, 2} and then {2}: multiCheckFile() adds a row, while signalCheckFile()
        // clears the others and leaves its own row ticked.
        manager.multiCheckFile(0);
        manager.multiCheckFile(2);
        manager.signalCheckFile(2); // the only ticked row, also when ticked before
        QCOMPARE(ticked(), QList<int>{2});
        // With only some rows ticked, the first call ticks them all; with all of them ticked, the
        // second call clears them.
        manager.allCheckFile();
        QCOMPARE(ticked(), (QList<int>{0, 1, 2}));
        manager.allCheckFile();
        QCOMPARE(ticked(), QList<int>{});
        // Rows outside 0 to 2, above or below, must leave the ticks untouched.
        manager.multiCheckFile(7);
        manager.signalCheckFile(-1);
        QCOMPARE(ticked(), QList<int>{});
        QVERIFY(changed.count() > 0);
    }

    // State "1" is the server's success and "0" its failure. The operation is on row 1, so e1
    // leaves the list only on success.
    void singleOperation_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("restore succeeds") << true << "1" << QStringList{"e0", "e2"};
        QTest::newRow("restore fails") << true << "0" << QStringList{"e0", "e1", "e2"};
        QTest::newRow("delete succeeds") << false << "1" << QStringList{"e0", "e2"};
        QTest::newRow("delete fails") << false << "0" << QStringList{"e0", "e1", "e2"};
    }

    void singleOperation()
    {
        QFETCH(bool, restore);
        QFETCH(QString, state);
        QFETCH(QStringList, after);
        const char *path = restore ? CloudPaths::restore : CloudPaths::permanentDelFiles;
        m_space->setRecycleBin(entries(3));
        m_space->setAnswer(path, FakeSpace::reply(state, QStringLiteral("服务器的话")));
        RecycleBinManager manager;
        manager.reSearch();
        settle();
        QSignalSpy errors(&manager, &RecycleBinManager::error);
        restore ? manager.restoreFile(1) : manager.delFile(1);
        settle();
        const RecordedRequest sent = m_space->requests(path).value(0);
        QCOMPARE(sent.method, QByteArray(restore ? "PUT" : "DELETE"));
        // The body is a JSON array even for one row, and it holds the row's id rather than its
        // index.
        QCOMPARE(jsonBody(sent), QVariant(QVariantList{"e1"}));
        QCOMPARE(recycleIds(manager), after);
        // The server's text shows after success and failure alike.
        QCOMPARE(errors.count(), 1);
        // The signal's first argument is a map, and its "code" entry carries the message text.
        QCOMPARE(errors.first().first().toMap().value("code").toString(), QStringLiteral("服务器的话"));
    }

    void singleOperationFindsItsRowAfterTheListChanged()
    {
        m_space->setRecycleBin(entries(3));
        RecycleBinManager manager;
        manager.reSearch();
        settle();
        // The lambda is called on the spot to build the delayed answer. 300 ms keeps the restore
        // reply behind the delete reply that follows.
        m_space->setAnswer(CloudPaths::restore, [] {
            TestSupport::FakeResponse slow = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("恢复成功"));
            slow.delayMs = 300;
            return slow;
        }());
        // The delete reply takes out e0 and leaves e1, e2. The restore reply must then take out
        // e2, now on row 1; going by the old index 2 would miss it.
        manager.restoreFile(2);
        manager.delFile(0); // answers first: row 2 moves up to row 1
        settle();
        QCOMPARE(recycleIds(manager), QStringList{"e1"});

        // A row that left the list with a new listing changes nothing.
        manager.restoreFile(0);
        // The restore of e1 is still waiting for its slow reply when the new listing is asked for.
        // The fake bin still lists e1, and this fresh row must stay, so matching by id alone would
        // not be enough.
        manager.reSearch();
        settle();
        QCOMPARE(recycleIds(manager), (QStringList{"e0", "e1", "e2"}));
    }

    void batchTakesOutTheRowsTickedWhenItsReplyArrives_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("delete") << false;
    }

    // The request carries the ids ticked when it is sent, e1 and e3. The reply takes out the rows
    // ticked when it arrives, 1, 3 and 4, which leaves e0 and e2.
    void batchTakesOutTheRowsTickedWhenItsReplyArrives()
    {
        QFETCH(bool, restore);
        const char *path = restore ? CloudPaths::restore : CloudPaths::permanentDelFiles;
        m_space->setRecycleBin(entries(5));
        TestSupport::FakeResponse slow = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"));
        slow.delayMs = 300;
        m_space->setAnswer(path, slow);
        RecycleBinManager manager;
        manager.reSearch();
        settle();
        QSignalSpy errors(&manager, &RecycleBinManager::error);
        manager.multiCheckFile(1);
        manager.multiCheckFile(3);
        restore ? manager.batchRestoreFile() : manager.batchDelFile();
        manager.multiCheckFile(4); // ticked while the request is on its way
        settle();
        QCOMPARE(jsonBody(m_space->requests(path).value(0)), QVariant(QVariantList{"e1", "e3"}));
        QCOMPARE(recycleIds(manager), (QStringList{"e0", "e2"}));
        // Unlike a single operation, a successful batch emits no message.
        QCOMPARE(errors.count(), 0);

        // None ticked: an empty list is still sent. A failure keeps rows and ticks.
        m_space->setAnswer(path, FakeSpace::reply(QStringLiteral("0"), QStringLiteral("失败")));
        restore ? manager.batchRestoreFile() : manager.batchDelFile();
        settle();
        // The empty array is sent in indented form, with a line break between the brackets;
        // simplified() turns that into one space.
        QCOMPARE(m_space->requests(path).value(1).body.simplified(), QByteArray("[ ]"));
        manager.multiCheckFile(0);
        restore ? manager.batchRestoreFile() : manager.batchDelFile();
        settle();
        QCOMPARE(recycleIds(manager), (QStringList{"e0", "e2"}));
        QVERIFY(static_cast<RecycleBinModelItem *>(manager.recycleBinModel()->get(0))->checked());
        // One error for the empty batch and one for the batch with row 0 ticked.
        QCOMPARE(errors.count(), 2);
    }

private:
    std::unique_ptr<FakeSpace> m_space;
};

TAVLO_TEST_CLASS(RecycleBinTests);

#include "tst_recycle_bin.moc"
