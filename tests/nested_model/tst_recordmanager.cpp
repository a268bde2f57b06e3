/*
 * Exercises the undo and redo lists that the shared record manager keeps on the page bound to it.
 * Most tests bind a local SceneData with setRecordData, add or move record groups, then read the
 * outcome from three places: the page's own lists, the count signal through lastCounts, and
 * RecordWatch, which tallies destroyed records. The manager is one instance used by all the tests,
 * so cleanup unbinds the page after each of them.
 */
#include "RecordManager.h"
#include "SceneData.h"
#include "ShapeRecords.h"

#include "TestRegistry.h"

#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(QList<ShapeOperRecord>)

namespace {
// Counts the records destroyed while it lives.
struct RecordWatch
{
    BaseRecord *make(ShapeOperRecordType type = RecordShapeAdded)
    {
        auto *record = new AddOrDelateRecord(type);
        // The lambda keeps the address of this watch, so the watch must outlive its records. The
        // tests declare it before the page, and locals are destroyed in reverse order.
        QObject::connect(record, &QObject::destroyed, [this] { ++destroyed; });
        return record;
    }
    int destroyed = 0;
};

QPair<int, int> lastCounts(QSignalSpy const &spy)
{
    // No real count is negative, so a signal that was not sent cannot pass for one that reported
    // zeros.
    if (spy.isEmpty())
        return {-1, -1};
    // The first argument is the number of undo steps, the second the number of redo steps.
    return {spy.last().at(0).toInt(), spy.last().at(1).toInt()};
}
} // namespace

class RecordManagerTest : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only store the argument of deleteRedoShape once its list type is registered
    // at run time.
    void initTestCase() { qRegisterMetaType<QList<ShapeOperRecord>>(); }
    void cleanup() { manager()->setRecordData(nullptr); }

    void aNewActionDropsTheRedoGroups()
    {
        RecordWatch watch;
        SceneData page(0, 10, 10);
        manager()->setRecordData(&page);
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        QSignalSpy dropped(manager(), &RecordManager::deleteRedoShape);
        QList<BaseRecord *> made;
        for (qint64 id = 100; id < 103; ++id) {
            made.append(watch.make());
            manager()->AddRecord(id, made.last());
        }
        ShapeOperRecord out;
        manager()->GetUndoOnceRecord(&out);
        manager()->GetUndoOnceRecord(&out);
        // Three groups were added and two undone, which leaves 3 - 2 = 1 to undo and 2 to redo.
        QCOMPARE(lastCounts(counts), qMakePair(1, 2));
        QCOMPARE(out.first().record, made.at(1));

        // A new action cuts off the undone branch: the counts go from (1, 2) to (2, 0).
        manager()->AddRecord(103, watch.make());
        QCOMPARE(dropped.count(), 1);
        auto const groups = dropped.first().first().value<QList<ShapeOperRecord>>();
        QCOMPARE(groups.size(), 2);
        // The groups come in the order they were undone, so id 102 precedes id 101. Both records
        // are already freed here, and only their addresses are compared.
        QCOMPARE(groups.at(0).first().record, made.at(2));
        QCOMPARE(groups.at(1).first().record, made.at(1));
        QCOMPARE(groups.at(1).first().shapeID, 101);
        QCOMPARE(lastCounts(counts), qMakePair(2, 0));
        QCOMPARE(watch.destroyed, 2);
    }

    void undoThenRedoPutsTheSameGroupBack()
    {
        RecordWatch watch;
        SceneData page(0, 10, 10);
        manager()->setRecordData(&page);
        ShapeOperRecord group{{100, RecordShapeAdded, watch.make()}, {101, RecordShapeDeleted, watch.make()}};
        manager()->AddMultiRecord(group);
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        ShapeOperRecord out;
        manager()->GetUndoOnceRecord(&out);
        // The group holds two records but counts as a single step, hence (0, 1) and not (0, 2).
        QCOMPARE(lastCounts(counts), qMakePair(0, 1));
        manager()->GetRedoOnceRecord(&out);
        QCOMPARE(lastCounts(counts), qMakePair(1, 0));
        QCOMPARE(page.mUndoList.size(), 1);
        QCOMPARE(page.mUndoList.first().size(), 2);
        // Redo moves the same record objects back in their old order; no copies are made and
        // nothing is destroyed.
        QCOMPARE(page.mUndoList.first().at(0).record, group.at(0).record);
        QCOMPARE(page.mUndoList.first().at(1).record, group.at(1).record);
        QCOMPARE(out.size(), 2);
        QCOMPARE(watch.destroyed, 0);
    }

    void aPageSwitchReportsTheNewPagesCounts()
    {
        SceneData first(0, 10, 10);
        SceneData second(1, 10, 10);
        manager()->setRecordData(&first);
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        manager()->setRecordData(&second);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(lastCounts(counts), qMakePair(0, 0));
        manager()->setRecordData(nullptr);
        // Unbinding sends no count signal, so the total stays at the one sent for the second page.
        QCOMPARE(counts.count(), 1);
    }

    void anEmptyGroupIsAStep()
    {
        SceneData page(0, 10, 10);
        manager()->setRecordData(&page);
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        manager()->AddMultiRecord({});
        QCOMPARE(lastCounts(counts), qMakePair(1, 0));
        // Starts with an entry in it, so that an empty result proves the undo replaced the old
        // content.
        ShapeOperRecord out{{1, RecordShapeAdded, nullptr}};
        manager()->GetUndoOnceRecord(&out);
        QVERIFY(out.isEmpty());
        QCOMPARE(lastCounts(counts), qMakePair(0, 1));
    }

    void emptyListsAndNullTargetsDoNothing()
    {
        RecordWatch watch;
        SceneData page(0, 10, 10);
        manager()->setRecordData(&page);
        manager()->AddRecord(100, watch.make());
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        manager()->GetUndoOnceRecord(nullptr);
        manager()->GetRedoOnceRecord(nullptr);
        ShapeOperRecord out;
        manager()->GetRedoOnceRecord(&out);
        QVERIFY(out.isEmpty());
        QCOMPARE(counts.count(), 0);
        // A null target leaves the step on the undo list; it is not taken off and lost.
        QCOMPARE(page.mUndoList.size(), 1);
    }

    void anUnboundManagerFreesWhatItIsGiven()
    {
        RecordWatch watch;
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        manager()->AddRecord(100, watch.make());
        manager()->AddMultiRecord({{101, RecordShapeAdded, watch.make()}, {102, RecordShapeDeleted, watch.make()}});
        manager()->AddRecord(103, nullptr);
        ShapeOperRecord out;
        manager()->GetUndoOnceRecord(&out);
        // One record from AddRecord and two from the group make 3. The null record in between is
        // accepted and adds nothing.
        QCOMPARE(watch.destroyed, 3);
        QCOMPARE(counts.count(), 0);
        QVERIFY(out.isEmpty());
    }

    void theInstanceIsMadeOnce()
    {
        QCOMPARE(RecordManager::getInstance(), RecordManager::getInstance());
        QVERIFY(!RecordManager::getInstance()->parent());
    }

private:
    static RecordManager *manager() { return RecordManager::getInstance(); }
};

TAVLO_TEST_CLASS(RecordManagerTest);

#include "tst_recordmanager.moc"
