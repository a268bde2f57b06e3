/*
 * Checks the undo and redo stacks of RecordManager, above all which records, items and pages it
 * frees and when. Each test starts with a new manager and, in most cases, binds it to a scene,
 * since an unbound manager keeps nothing. A RecordingApplier takes the place of the document and
 * notes the groups it is handed. Records and items are QObjects and are followed with QPointer,
 * while pages need DeletionWatch. Some objects are freed at once and others through deferred
 * deletion, so the place of runDeferredDeletes in a test is part of what it checks.
 */
#include "BoardTestDoubles.h"
#include "DeletionWatch.h"
#include "pages/PPTEditSliderData.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeAddOrDelateData.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordSliderAddOrDeteleData.h"
#include "undo/RecordToolkit.h"

#include "TestRegistry.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using Group = QList<BaseRecord *>;
using Counts = QList<int>;

namespace {
// Gives a record that is built from identifiers and holds no item or page, so a test can watch the
// lifetime of the record alone. Each call makes a new one, which normally passes to the manager.
BaseRecord *moveRecord(QString const &itemId = "item")
{
    return RecordToolkit::CreateMoveRecord("page", itemId, 1, 1);
}

// A test slot doesn't return to an event loop, so objects given to deleteLater would stay alive
// until the slot ends. This carries out the waiting deletions at a chosen point.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the undo and redo counts of the latest signal. With no signal it gives an empty list,
// which differs from any expected pair and so fails the comparison without reading past the end.
Counts lastCounts(QSignalSpy const &spy)
{
    return spy.isEmpty() ? Counts() : Counts{spy.last().at(0).toInt(), spy.last().at(1).toInt()};
}
} // namespace

class RecordManagerTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and older than any manager bound to it; cleanup releases the manager
    // while the scene still exists.
    BindingScene m_scene;

    static RecordManager *manager() { return RecordManager::GetInstance(); }

    // Has to be called again in each test, because a new manager starts without a scene.
    void bind() { manager()->scene = &m_scene; }

private slots:
    void init()
    {
        // Releasing here as well gives a fresh manager even if code outside this class has already
        // created one.
        RecordManager::ReleaseInstance();
        DeletionWatch::clear();
    }

    void cleanup()
    {
        RecordManager::ReleaseInstance();
        // Comes after the release, so that deletions queued by the test or by the release are
        // finished before the next test starts.
        runDeferredDeletes();
    }

    void oneManagerUntilReleased()
    {
        RecordManager *first = RecordManager::GetInstance();
        QCOMPARE(RecordManager::GetInstance(), first);
        first->scene = &m_scene;
        first->AddRecord(moveRecord());
        RecordManager::ReleaseInstance();

        // The new manager may be given the old one's address, so the test looks at its state and
        // doesn't compare pointers.
        RecordManager *next = RecordManager::GetInstance();
        QVERIFY(!next->scene);
        QCOMPARE(next->undoCount(), 0);
    }

    void unboundManagerFreesWhatItIsGiven()
    {
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        QPointer<BaseRecord> single = moveRecord();
        QPointer<BaseRecord> first = moveRecord(), second = moveRecord();
        manager()->AddRecord(single);
        // The first record is in the group twice and must be freed only once; a second delete
        // would hit released memory.
        manager()->AddMultiRecord({first, second, first});

        // No deferred deletions are run before this check, so an unbound manager has to free the
        // records during the call itself.
        QVERIFY(!single && !first && !second);
        QCOMPARE(manager()->undoCount(), 0);
        manager()->RemoveAllRecord(true);
        QVERIFY(counts.isEmpty());
        RecordingApplier applier;
        QVERIFY(!manager()->UndoOnceRecord(applier));
        QVERIFY(applier.undone.isEmpty());
    }

    void pushUndoRedoReportCounts()
    {
        bind();
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        BaseRecord *a = moveRecord();
        const Group pair{moveRecord(), moveRecord()};
        manager()->AddRecord(a);
        manager()->AddMultiRecord(pair);
        // The counts are in groups, not records: three records were pushed in two calls, which
        // makes two undo steps.
        QCOMPARE(lastCounts(counts), (Counts{2, 0}));

        RecordingApplier applier;
        QVERIFY(manager()->UndoOnceRecord(applier));
        QCOMPARE(lastCounts(counts), (Counts{1, 1}));
        QVERIFY(manager()->RedoOnceRecord(applier));
        QCOMPARE(lastCounts(counts), (Counts{2, 0}));
        QVERIFY(manager()->UndoOnceRecord(applier));
        QVERIFY(manager()->UndoOnceRecord(applier));
        QCOMPARE(lastCounts(counts), (Counts{0, 2}));
        // One signal for each successful step: two pushes, an undo, a redo and two more undos make
        // six.
        QCOMPARE(counts.size(), 6);

        // The same groups, the same record pointers, newest first.
        QCOMPARE(applier.undone, (QList<Group>{pair, pair, Group{a}}));
        QCOMPARE(applier.redone, (QList<Group>{pair}));
    }

    void emptyStacksEmitNothing()
    {
        bind();
        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        RecordingApplier applier;
        QVERIFY(!manager()->UndoOnceRecord(applier));
        QVERIFY(!manager()->RedoOnceRecord(applier));
        QVERIFY(counts.isEmpty());
        QVERIFY(applier.undone.isEmpty() && applier.redone.isEmpty());
    }

    void refusedGroupsStayWhereTheyAre()
    {
        bind();
        manager()->AddRecord(moveRecord());
        manager()->AddRecord(moveRecord());
        RecordingApplier applier;
        // Leaves one group on each stack, so that both refusals below have something to refuse.
        QVERIFY(manager()->UndoOnceRecord(applier));

        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        applier.canApply = false; // no page is current
        // A refusal returns false, moves nothing and sends no signal, so the same step can be
        // tried again once the applier accepts it.
        QVERIFY(!manager()->UndoOnceRecord(applier));
        QVERIFY(!manager()->RedoOnceRecord(applier));
        QCOMPARE(manager()->undoCount(), 1);
        QCOMPARE(manager()->redoCount(), 1);
        QVERIFY(counts.isEmpty());

        applier.canApply = true;
        QVERIFY(manager()->RedoOnceRecord(applier));
        QCOMPARE(applier.redone.last(), applier.redone.first()); // the refused group comes back
        QCOMPARE(manager()->undoCount(), 2);
    }

    void emptyGroupIsAnUndoStep()
    {
        bind();
        // A group without records still takes a place on the stack, so a later undo uses up one
        // step on it and hands the applier an empty list.
        manager()->AddMultiRecord({});
        QCOMPARE(manager()->undoCount(), 1);
        RecordingApplier applier;
        QVERIFY(manager()->UndoOnceRecord(applier));
        QCOMPARE(applier.undone, (QList<Group>{Group{}}));
    }

    void pushAfterUndoFreesTheRedoGroups()
    {
        bind();
        QPointer<BaseRecord> kept = moveRecord();
        QPointer<BaseRecord> undoneMove = moveRecord();
        auto *addedPage = new PPTEditSliderData;
        auto *restoredPage = new PPTEditSliderData;
        QPointer<BaseRecord> pageAdded = RecordToolkit::CreateAddSliderRecord("p1", addedPage, 1, 0);
        QPointer<BaseRecord> pageRemoved = RecordToolkit::CreateRemoveSliderRecord("p2", restoredPage, 0, 0);
        // Pages aren't QObjects, so a QPointer can't follow them. They must be watched before any
        // step that could free them.
        DeletionWatch::watch(addedPage);
        DeletionWatch::watch(restoredPage);

        manager()->AddRecord(kept);
        manager()->AddRecord(pageRemoved);
        manager()->AddMultiRecord({undoneMove, pageAdded});
        RecordingApplier applier;
        // Two undos move the last two groups to the redo stack: first the pair with the added
        // page, then the removal. Only the kept record stays on the undo stack, and the next push
        // brings the count to 2.
        QVERIFY(manager()->UndoOnceRecord(applier));
        QVERIFY(manager()->UndoOnceRecord(applier));

        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        manager()->AddRecord(moveRecord());
        QCOMPARE(lastCounts(counts), (Counts{2, 0}));
        // The page of an undone addition is out of the document: freed at once.
        QVERIFY(DeletionWatch::wasDeleted(addedPage));
        // An undone removal put its page back into the document.
        QVERIFY(!DeletionWatch::wasDeleted(restoredPage));
        QVERIFY(undoneMove && pageAdded && pageRemoved); // records go later
        runDeferredDeletes();
        QVERIFY(!undoneMove && !pageAdded && !pageRemoved);
        QVERIFY(kept);
        // The manager left this page to the document, so the test has to free it itself.
        delete restoredPage;
    }

    void pushAfterUndoFreesItemsOfUndoneAdditions()
    {
        bind();
        QPointer<PlainItem> added = new PlainItem, restored = new PlainItem, nameless = new PlainItem;
        QPointer<BaseRecord> addRecord = RecordToolkit::CreateAddRecord("p", "added", added);
        QPointer<BaseRecord> removeRecord = RecordToolkit::CreateRemoveRecord("p", "restored", restored);
        QPointer<BaseRecord> namelessRecord = RecordToolkit::CreateAddRecord("p", QString(), nameless);
        // All three records form one group, so a single undo moves them to the redo stack and the
        // next push drops them together.
        manager()->AddMultiRecord({addRecord, removeRecord, namelessRecord});
        RecordingApplier applier;
        QVERIFY(manager()->UndoOnceRecord(applier));

        manager()->AddRecord(moveRecord());
        QVERIFY(added); // deferred, like the records
        runDeferredDeletes();
        QVERIFY(!added);
        QVERIFY(restored); // an undone removal put it back on the page
        // The record does point to an item, but with an empty identifier the manager leaves that
        // item alone.
        QVERIFY(nameless); // no identifier: no item to free
        QVERIFY(!addRecord && !removeRecord && !namelessRecord);
        delete restored;
        delete nameless;
    }

    void removeAllRecordFreesItemsOnlyRecordsHold()
    {
        bind();
        QPointer<PlainItem> onPage = new PlainItem;       // add record on the undo stack
        QPointer<PlainItem> removed = new PlainItem;      // remove record on the undo stack
        QPointer<PlainItem> undoneAdd = new PlainItem;    // add record on the redo stack
        QPointer<PlainItem> undoneRemove = new PlainItem; // remove record on the redo stack
        manager()->AddRecord(RecordToolkit::CreateAddRecord("p", "a", onPage));
        manager()->AddRecord(RecordToolkit::CreateRemoveRecord("p", "b", removed));
        manager()->AddRecord(RecordToolkit::CreateAddRecord("p", "c", undoneAdd));
        manager()->AddRecord(RecordToolkit::CreateRemoveRecord("p", "d", undoneRemove));
        RecordingApplier applier;
        // Undoing twice moves the records for "d" and then "c" to the redo stack, while "a" and
        // "b" stay on the undo stack. That gives each mix of record kind and stack.
        QVERIFY(manager()->UndoOnceRecord(applier));
        QVERIFY(manager()->UndoOnceRecord(applier));

        manager()->RemoveAllRecord(true);
        runDeferredDeletes();
        // These two are on the page, one through an addition that stands and the other through an
        // undone removal. The other two are held by nothing but their records and go with them.
        QVERIFY(onPage && undoneRemove);
        QVERIFY(!removed && !undoneAdd);
        delete onPage;
        delete undoneRemove;
    }

    // Item records say themselves which items they hold, with or without a
    // page: a group handled without being applied (the board's document
    // leaves groups without a page) keeps what its action left; an applied
    // one holds what its undo or redo took off the board.
    void droppedItemRecordsFreeWhatTheyTookOff_data()
    {
        QTest::addColumn<QString>("pageId");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("redone");
        QTest::addRow("page, undone") << "p" << true << false;
        QTest::addRow("no page, undone") << QString() << true << false;
        QTest::addRow("no page, undone and redone") << QString() << true << true;
        QTest::addRow("no page, handled only") << QString() << false << false;
        QTest::addRow("page, handled only") << "p" << false << false;
    }

    void droppedItemRecordsFreeWhatTheyTookOff()
    {
        QFETCH(QString, pageId);
        QFETCH(bool, applied);
        QFETCH(bool, redone);
        bind();
        QPointer<PlainItem> added = new PlainItem;
        QPointer<PlainItem> removed = new PlainItem;
        manager()->AddRecord(RecordToolkit::CreateAddRecord(pageId, "a", added));
        manager()->AddRecord(RecordToolkit::CreateRemoveRecord(pageId, "b", removed));
        RecordingApplier applier;
        applier.appliesItems = applied;
        QVERIFY(manager()->UndoOnceRecord(applier));
        QVERIFY(manager()->UndoOnceRecord(applier));
        if (redone) {
            QVERIFY(manager()->RedoOnceRecord(applier));
            QVERIFY(manager()->RedoOnceRecord(applier));
        }

        // An applied undo takes the added item off and puts the removed one back. A redo reverses
        // that, and a group that was merely handled leaves things as the two actions did: added
        // on, removed off. So the added item is off only when the undo was applied and not redone.
        const bool addedIsOff = applied && !redone;
        manager()->AddRecord(moveRecord()); // drops what is on the redo stack
        // After a redo both records are on the undo stack, where the push above doesn't free them,
        // so this call is what drops them in that case.
        manager()->RemoveAllRecord(true);
        runDeferredDeletes();
        // Exactly one of the two items is freed in each row, which shows both a missing and a
        // surplus deletion.
        QCOMPARE(added.isNull(), addedIsOff);
        QCOMPARE(removed.isNull(), !addedIsOff);
        // The freed item's QPointer is null by now, and deleting null does nothing, so both lines
        // work for every row.
        delete added;
        delete removed;
    }

    void deletingARecordLeavesItsItem()
    {
        PlainItem item;
        QPointer<PlainItem> watched = &item;
        // Freeing items is the manager's task and not that of the record's destructor. Running the
        // deferred deletions afterwards would also reveal an item that was merely queued.
        delete RecordToolkit::CreateRemoveRecord("p", "i", &item);
        runDeferredDeletes();
        QVERIFY(watched);
    }

    void pushWithEmptyRedoStackFreesNothing()
    {
        bind();
        QPointer<BaseRecord> first = moveRecord();
        manager()->AddRecord(first);
        manager()->AddRecord(moveRecord());
        // Run before the check, so that a record wrongly queued for deletion would be gone by
        // then.
        runDeferredDeletes();
        QVERIFY(first);
        QCOMPARE(manager()->undoCount(), 2);
    }

    void addRecordOfAnotherClassIsReported()
    {
        bind();
        // The type number 20 is given to a property record, so the number and the class of the
        // record don't agree. Cleaning up must notice this when the group is dropped from the redo
        // stack.
        auto *odd = new RecordShapePropertyData(20);
        odd->itemId = "item";
        odd->pageId = "page";
        QPointer<BaseRecord> watched = odd;
        manager()->AddRecord(odd);
        RecordingApplier applier;
        QVERIFY(manager()->UndoOnceRecord(applier));
        // Set up before the push because that is when the redo group is dropped. The test fails if
        // the message doesn't come, and the record still has to be freed after the report.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QString::fromUtf8("^图形操作记录释放出错")));
        manager()->AddRecord(moveRecord());
        runDeferredDeletes();
        QVERIFY(!watched);
    }

    void removeAllRecordDeletesRecordsAndWhatOnlyTheyHold()
    {
        bind();
        auto *removedPage = new PPTEditSliderData;   // 101 on the undo stack: out of the document
        auto *shownPage = new PPTEditSliderData;     // 100 on the undo stack: in the document
        auto *undoneAddPage = new PPTEditSliderData; // 100 on the redo stack: out of the document
        for (auto *page : {removedPage, shownPage, undoneAddPage})
            DeletionWatch::watch(page);
        QPointer<BaseRecord> a = RecordToolkit::CreateRemoveSliderRecord("p", removedPage, 0, 0);
        QPointer<BaseRecord> b = RecordToolkit::CreateAddSliderRecord("p", shownPage, 1, 0);
        QPointer<BaseRecord> c = RecordToolkit::CreateAddSliderRecord("p", undoneAddPage, 2, 1);
        manager()->AddRecord(a);
        manager()->AddRecord(b);
        manager()->AddRecord(c);
        RecordingApplier applier;
        // Moves only the newest record, c, to the redo stack, which takes its page out of the
        // document.
        QVERIFY(manager()->UndoOnceRecord(applier));

        QSignalSpy counts(manager(), &RecordManager::recordCountChanged);
        manager()->RemoveAllRecord(true);
        QCOMPARE(lastCounts(counts), (Counts{0, 0}));
        // RemoveAllRecord deletes the records at once, unlike a push, which defers them; no
        // deferred deletions are run here.
        QVERIFY(!a && !b && !c);
        QVERIFY(DeletionWatch::wasDeleted(removedPage));
        QVERIFY(DeletionWatch::wasDeleted(undoneAddPage));
        QVERIFY(!DeletionWatch::wasDeleted(shownPage));
        delete shownPage;
    }

    void removeAllRecordWithoutDeletingKeepsRecords()
    {
        bind();
        BaseRecord *a = moveRecord();
        BaseRecord *b = moveRecord();
        manager()->AddRecord(a);
        manager()->AddRecord(b);
        RecordingApplier applier;
        QVERIFY(manager()->UndoOnceRecord(applier));
        // With false both stacks are emptied but the records live on, so ownership goes to the
        // caller and the test deletes them below.
        manager()->RemoveAllRecord(false);
        QCOMPARE(manager()->undoCount(), 0);
        QCOMPARE(manager()->redoCount(), 0);
        QCOMPARE(a->type, 22); // still alive: the caller keeps them
        delete a;
        delete b;
    }

    void releasingTheManagerFreesItsRecords()
    {
        bind();
        auto *undoneAddPage = new PPTEditSliderData;
        DeletionWatch::watch(undoneAddPage);
        QPointer<BaseRecord> onUndo = moveRecord();
        QPointer<BaseRecord> onRedo = RecordToolkit::CreateAddSliderRecord("p", undoneAddPage, 0, 0);
        manager()->AddRecord(onUndo);
        manager()->AddRecord(onRedo);
        RecordingApplier applier;
        QVERIFY(manager()->UndoOnceRecord(applier));
        // Releasing the manager frees the records of both stacks at once, and with them the page
        // that the undone addition had taken out of the document.
        RecordManager::ReleaseInstance();
        QVERIFY(!onUndo && !onRedo);
        QVERIFY(DeletionWatch::wasDeleted(undoneAddPage));
    }

    void keepsEveryGroup()
    {
        bind();
        // Turns off debug output of the default category for the long loop.
        QLoggingCategory::setFilterRules("default.debug=false");
        for (int i = 0; i < 10000; ++i)
            manager()->AddRecord(moveRecord());
        // Restored before the comparison, because a failing QCOMPARE returns early and would leave
        // the filter on for later tests.
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(manager()->undoCount(), 10000);
    }
};

TAVLO_TEST_CLASS(RecordManagerTest);

#include "tst_recordmanager.moc"
