// The folder picker's tree: built from the flat folder list alone, and fetched
// by its manager from the fake cloud server.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "CloudPaths.h"
#include "Global.h"
#include "tree/FileDirTree.h"
#include "tree/FileDirTreeManager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SpaceTestKit;

namespace {

// "F1:0 F2:F1" → folders F1 (parent 0) and F2 (parent F1), named after their ids.
QVariantList folders(const QString &layout)
{
    // SkipEmptyParts turns an empty layout into an empty list. Without it the split would give one
    // empty entry, and parts.at(1) would then read past the end of its parts. Each entry needs
    // exactly the "id:parent" form for the same reason.
    QVariantList list;
    const QStringList entries = layout.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        list.append(QVariantMap{{"id", parts.at(0)}, {"parentId", parts.at(1)}, {"resourceName", "n" + parts.at(0)}});
    }
    return list;
}

// A node as "id@level(children...)"; names checked apart.
QString outline(const QVariantMap &node)
{
    QString text = node.value("id").toString() + QLatin1Char('@') + node.value("level").toString();
    const QVariantList children = node.value("children").toList();
    // A node without children gets no brackets, so a root standing alone reads "0@0" and not
    // "0@0()".
    if (children.isEmpty())
        return text;
    QStringList inner;
    for (const QVariant &child : children)
        inner.append(outline(child.toMap()));
    return text + QLatin1Char('(') + inner.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

// Two kinds of test live here. build() feeds flat lists straight to FileDirTree::build and
// compares the nesting as text, while the others run a FileDirTreeManager against the fake cloud
// and read the requests it sent and the tree it ended with. Both describe their folders with the
// short "id:parent" layout and compare through outline().
class DirTreeTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every one starts with its own
    // FakeSpace.
    void init()
    {
        Global::instance()->setToken(QStringLiteral("tree-token"));
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
    }

    void cleanup()
    {
        // Replies still on their way are let through while the fake exists; only then is it
        // destroyed.
        settle();
        m_space.reset();
    }

    void build_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("tree");
        // F4 comes after F3 in the list but still nests under F2 at level 3. F1 and F3 share the
        // parent 0 and keep their list order.
        QTest::newRow("nested, in list order") << "F1:0 F2:F1 F3:0 F4:F2"
                                               << "0@0(F1@1(F2@2(F4@3)) F3@1)";
        // F2 is read before its parent is known, so a build that placed entries in a single
        // forward pass would lose it.
        QTest::newRow("child listed before its parent") << "F2:F1 F1:0"
                                                        << "0@0(F1@1(F2@2))";
        QTest::newRow("orphan left out") << "F1:0 F9:X"
                                         << "0@0(F1@1)";
        QTest::newRow("empty list") << ""
                                    << "0@0";
        // A and B name each other as parent, so neither can be reached from the root "0".
        QTest::newRow("closed parent chain left out") << "A:B B:A F1:0"
                                                      << "0@0(F1@1)";
        // F1 is listed again as a child of F2. It already has its place at level 1, so the second
        // entry is dropped; following it would go round F1 and F2 without end.
        QTest::newRow("chain back to a placed folder") << "F1:0 F2:F1 F1:F2"
                                                       << "0@0(F1@1(F2@2))";
        QTest::newRow("duplicate id placed once") << "F1:0 F1:0 F2:F1"
                                                  << "0@0(F1@1(F2@2))";
        QTest::newRow("self parent") << "F1:F1 F2:0"
                                     << "0@0(F2@1)";
        // An entry with id 0 and parent 0 would make the root its own child.
        QTest::newRow("listed root id skipped") << "0:0 F1:0"
                                                << "0@0(F1@1)";
    }

    void build()
    {
        QFETCH(QString, list);
        QFETCH(QString, tree);
        const QVariantMap root = FileDirTree::build(folders(list), QStringLiteral("我的课件"));
        QCOMPARE(outline(root), tree);
        QCOMPARE(root.value("resourceName").toString(), QStringLiteral("我的课件"));
        // The name is checked only in rows that place F1 on the first level, where it is also the
        // first child.
        if (!list.isEmpty() && tree.contains("F1@1"))
            QCOMPARE(root.value("children").toList().first().toMap().value("resourceName").toString(),
                     QStringLiteral("nF1"));
    }

    void managerAsksForEveryFolderOfItsType()
    {
        m_space->setRows(QString(), folders("F1:0 F2:F1 F3:0"));
        FileDirTreeManager manager;
        manager.setResourceType(8);
        QSignalSpy changed(&manager, &FileDirTreeManager::dirTreeChanged);
        // The old tree is dropped and the signal sent inside search() itself: the count is read
        // before the event loop can deliver an answer.
        manager.search();
        QCOMPARE(changed.count(), 1); // emptied at once
        QVERIFY(manager.dirTree().isEmpty());
        settle();
        const QList<TestSupport::RecordedRequest> pages = m_space->requests(CloudPaths::page);
        QCOMPARE(pages.size(), 1);
        const QUrlQuery &query = pages.first().query;
        // The whole query string is compared, so an added, missing or reordered parameter fails
        // here.
        QCOMPARE(query.toString(QUrl::FullyDecoded), QStringLiteral("pageIndex=0&pageSize=0&search=&parentId=&"
                                                                    "resourceType=8&isFolder=1"));
        QCOMPARE(manager.dirTree().size(), 1);
        const QVariantMap root = manager.dirTree().first().toMap();
        QCOMPARE(outline(root), QStringLiteral("0@0(F1@1(F2@2) F3@1)"));
        QCOMPARE(root.value("resourceName").toString(), QStringLiteral("我的教案"));
    }

    void failedListingLeavesTheTreeEmpty()
    {
        // The server answers, but with the code "0", which the manager treats as a failure. The
        // message text then arrives under "code" in the error signal's map.
        m_space->setAnswer(CloudPaths::page, FakeSpace::reply(QStringLiteral("0"), QStringLiteral("查询失败")));
        FileDirTreeManager manager;
        manager.setResourceType(3);
        QSignalSpy errors(&manager, &FileDirTreeManager::error);
        manager.search();
        settle();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toMap().value("code").toString(), QStringLiteral("查询失败"));
        QVERIFY(manager.dirTree().isEmpty());
    }

    void aNewListingDropsTheOneItReplaces()
    {
        m_space->setRows(QString(), folders("F1:0"));
        // The delay keeps the first listing unanswered when the second search starts about 100 ms
        // later.
        m_space->setPageDelay(QString(), 400);
        FileDirTreeManager manager;
        manager.setResourceType(3);
        manager.search();
        QTest::qWait(100);
        manager.search();
        settle();
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), 2);
        // Waits past the 400 ms delay once more, so that a late answer to the first search would
        // have arrived. If both answers were added, the tree would hold two roots.
        QTest::qWait(500);
        settle();
        QCOMPARE(manager.dirTree().size(), 1);
    }

private:
    std::unique_ptr<FakeSpace> m_space;
};

TAVLO_TEST_CLASS(DirTreeTests);

#include "tst_dir_tree.moc"
