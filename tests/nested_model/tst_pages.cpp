/*
 * Checks the page model: page creation, switching and removal, item registration, backgrounds, and
 * the undo data kept for a page. Most tests drive a NestedBoardFixture, whose addNewScene() also
 * switches to the new page. They then compare the page's SceneData with what the scene shows. Ids,
 * z values and undo lists live in the page and have to survive a switch. Change reports arrive
 * with a delay of at least 200 ms, so tests about signals wait for them or wait them out.
 */
#include "MyScene.h"
#include "NestedBoardFixture.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "ShapeRecords.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QPixmapCache>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {
const QColor PageColour(41, 41, 48);

QList<qreal> zValues(QList<TestShapeItem *> const &items)
{
    QList<qreal> values;
    for (auto *item : items)
        values.append(item->zValue());
    return values;
}

// Strictly growing: two equal neighbours fail. A list with fewer than two values passes.
bool growing(QList<qreal> const &values)
{
    for (int i = 1; i < values.size(); ++i)
        if (values.at(i) <= values.at(i - 1))
            return false;
    return true;
}

// The file name is fixed, so a second call with the same directory overwrites the first picture.
// It lasts only as long as the QTemporaryDir.
QString writePicture(QTemporaryDir const &dir, QColor const &colour)
{
    // One plain colour, so scaling the picture leaves the same colour at any point a test samples.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(colour);
    QString const path = dir.filePath("background.png");
    picture.save(path);
    return path;
}
} // namespace

class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    void aBuiltSceneTunesTheProcess()
    {
        // Both limits belong to the whole process. They are first set to other values, so the ones
        // found later must come from building the scene.
        QPixmapCache::setCacheLimit(1000);
        QThreadPool::globalInstance()->setMaxThreadCount(2);
        MyScene scene;
        QCOMPARE(QPixmapCache::cacheLimit(), 204800);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 10);
        QCOMPARE(scene.backgroundBrush().color(), PageColour);
        // A scene without a page has no counters to draw on and answers 0 for both.
        QCOMPARE(scene.getNextZIndex(), 0);
        QCOMPARE(scene.getNextShapeID(), 0);
        QCOMPARE(TestShapeItem().shapeID(), 0);
    }

    void theFirstPageIsBlank()
    {
        NestedBoardFixture board;
        QCOMPARE(board.pages->pages().size(), 1);
        SceneData *page = board.page();
        QVERIFY(page);
        QCOMPARE(page->mIndex, 0);
        // Both counters start at 100 but are used differently: the first item gets id 100 and z
        // value 101.
        QCOMPARE(page->mZIndex, 100);
        QCOMPARE(page->mNextShapeID, 100);
        QCOMPARE(page->mWidth, NestedBoardFixture::Width);
        QCOMPARE(page->mHeight, NestedBoardFixture::Height);
        QImage const snapshot = page->mScenePixmap.toImage();
        QCOMPARE(snapshot.size(), QSize(NestedBoardFixture::Width, NestedBoardFixture::Height));
        // Points near two opposite corners show that the snapshot is filled across the whole page.
        QCOMPARE(snapshot.pixelColor(10, 10), PageColour);
        QCOMPARE(snapshot.pixelColor(790, 590), PageColour);
        // Undo steps are recorded into the current page's data, so the manager has to point at it.
        QCOMPARE(RecordManager::getInstance()->recordData(), page);
    }

    void registrationHandsOutIdsAndGrowingZ()
    {
        NestedBoardFixture board;
        auto const items = board.addItems(3);
        QCOMPARE(items.at(0)->shapeID(), 100);
        QCOMPARE(items.at(1)->shapeID(), 101);
        QCOMPARE(items.at(2)->shapeID(), 102);
        QCOMPARE(items.at(0)->zValue(), 101.0);
        QVERIFY(growing(zValues(items)));
        QCOMPARE(board.page()->mShapeHash.size(), 3);
        ShapeOperRecord const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(group.at(i).shapeID, items.at(i)->shapeID());
            QCOMPARE(group.at(i).type, RecordShapeAdded);
            // The id is stored twice, in the group entry and in the record, and the two must
            // agree.
            QCOMPARE(static_cast<AddOrDelateRecord *>(group.at(i).record)->shapeID, items.at(i)->shapeID());
        }
        // A second batch continues the numbering at 103, lies above the first and forms its own
        // undo group.
        auto const later = board.addItems(1);
        QCOMPARE(later.first()->shapeID(), 103);
        QVERIFY(later.first()->zValue() > items.last()->zValue());
        QCOMPARE(board.page()->mUndoList.size(), 2);
    }

    void togglingToTheCurrentPageDoesNothing()
    {
        NestedBoardFixture board;
        board.addItems(2);
        // Ids start at 100, so 42 belongs to no item. It is planted to reveal any rewriting of the
        // list.
        board.page()->mSceneObjList = {42};
        QSignalSpy changed(board.scene, &MyScene::sceneLocalChanged);
        QSignalSpy counts(RecordManager::getInstance(), &RecordManager::recordCountChanged);
        board.pages->togglePageChanged(0);
        // Indexes past the end and below zero are ignored, like the current page's own index.
        board.pages->togglePageChanged(7);
        board.pages->togglePageChanged(-1);
        // Longer than the 200 ms delay of change reports, so a late one would still be counted.
        QTest::qWait(300);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(counts.count(), 0);
        QCOMPARE(board.page()->mSceneObjList, QList<qint64>{42});
        QCOMPARE(board.scene->items().size(), 2);
    }

    void removingAPageRenumbersTheLaterOnes()
    {
        NestedBoardFixture board;
        board.pages->addNewScene();
        board.pages->addNewScene();
        QCOMPARE(board.page()->mIndex, 2);
        board.pages->removePage(0, 1);
        // No page has index 5, so this call removes nothing and two of the three pages remain.
        board.pages->removePage(5, 0);
        QCOMPARE(board.pages->pages().size(), 2);
        // The former pages 1 and 2 are now 0 and 1. An index has to match its position in the
        // list, because switching goes by it.
        QCOMPARE(board.pages->pages().at(0)->mIndex, 0);
        QCOMPARE(board.pages->pages().at(1)->mIndex, 1);

        // Lets reports from the setup run out before the spy starts, so that only the two switches
        // below are counted.
        QTest::qWait(300);
        QSignalSpy thumbnails(board.pages, &SceneManage::updateScene);
        board.pages->togglePageChanged(0);
        board.pages->togglePageChanged(1);
        QVERIFY(thumbnails.wait(1000));
        // wait() returns at the first signal, so the second one is awaited separately.
        QTRY_COMPARE(thumbnails.count(), 2);
        QCOMPARE(thumbnails.last().at(0).toInt(), 1);
        QCOMPARE(thumbnails.last().at(1).value<QPixmap>().size(),
                 QSize(NestedBoardFixture::Width, NestedBoardFixture::Height));
    }

    void aBackgroundBelongsToItsPage()
    {
        QTemporaryDir dir;
        NestedBoardFixture board;
        board.pages->setBackgroundImg(writePicture(dir, QColor(200, 30, 30)));
        // The page keeps the picture in its own size, 64 x 32, while the scene's brush holds a
        // copy scaled to the page.
        QCOMPARE(board.page()->mBackground.size(), QSize(64, 32));
        QCOMPARE(board.scene->backgroundBrush().texture().size(),
                 QSize(NestedBoardFixture::Width, NestedBoardFixture::Height));
        // (700, 500) lies far outside the unscaled picture.
        QCOMPARE(board.grab().pixelColor(700, 500), QColor(200, 30, 30));

        board.pages->addNewScene();
        QCOMPARE(board.page()->mIndex, 1);
        QCOMPARE(board.grab().pixelColor(700, 500), PageColour);
        board.pages->setBackgroundImg(dir.filePath("missing.png"));
        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // Closing writes the buffered text out, so the loader really meets a file with unreadable
        // content.
        broken.close();
        board.pages->setBackgroundImg(broken.fileName());
        // Neither the missing nor the broken file leaves a background behind, and the page keeps
        // its plain colour.
        QVERIFY(board.page()->mBackground.isNull());
        QCOMPARE(board.grab().pixelColor(700, 500), PageColour);

        board.pages->togglePageChanged(0);
        QCOMPARE(board.grab().pixelColor(700, 500), QColor(200, 30, 30));
        // The stored snapshot has to show the background too, not only the live view.
        QCOMPARE(board.page()->mScenePixmap.toImage().pixelColor(700, 500), QColor(200, 30, 30));
    }

    void clearScreenIsOneStep()
    {
        NestedBoardFixture board;
        auto const items = board.addItems(5);
        QSignalSpy changed(board.scene, &MyScene::sceneLocalChanged);
        board.scene->removeAllItem(true);
        QVERIFY(board.scene->items().isEmpty());
        // One group for adding the five items and one for clearing them all.
        QCOMPARE(board.page()->mUndoList.size(), 2);
        ShapeOperRecord const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), 5);
        // Collected as a set, since the order in which items are removed does not matter here.
        QSet<qint64> ids;
        for (auto const &entry : group) {
            QCOMPARE(entry.type, RecordShapeDeleted);
            QCOMPARE(entry.record->type, RecordShapeDeleted);
            ids.insert(entry.shapeID);
        }
        QCOMPARE(ids, (QSet<qint64>{100, 101, 102, 103, 104}));
        QVERIFY(changed.wait(1000));

        board.undo();
        QCOMPARE(board.scene->items().size(), 5);
        // The pointers from before the clearing are still good: cleared items leave the scene but
        // stay alive, and undo puts the same objects back.
        for (auto *item : items)
            QCOMPARE(item->scene(), board.scene.data());
        QCOMPARE(board.page()->mShapeHash.size(), 5);
    }

    void clearScreenOnAnEmptyPageIsAnEmptyStep()
    {
        NestedBoardFixture board;
        board.scene->removeAllItem(true);
        // A group without entries is stored all the same, so the clearing counts as a step and
        // undo moves it to the redo list.
        QCOMPARE(board.page()->mUndoList.size(), 1);
        QVERIFY(board.page()->mUndoList.first().isEmpty());
        board.undo();
        QVERIFY(board.scene->items().isEmpty());
        QCOMPARE(board.page()->mRedoList.size(), 1);
    }

    void comingBackRestoresThePage()
    {
        QTemporaryDir dir;
        NestedBoardFixture board;
        board.pages->setBackgroundImg(writePicture(dir, QColor(20, 160, 40)));
        // The tag is read now because these items are destroyed later, when their pointers can no
        // longer be used.
        int const undoneTag = board.addItems(3).first()->tag;
        board.undo();
        // Recording a new step after an undo drops the redo groups, and with them the three undone
        // items.
        auto const kept = board.addItems(2);
        // Takes the item off the scene without recording a step, which is why one undo group is
        // expected further down.
        board.scene->removeItemByRecord(kept.last()->shapeID());
        // Taken before the switch, so the comparison shows that coming back does not hand out new
        // z values.
        QList<qreal> const z = zValues(kept);

        QSignalSpy counts(RecordManager::getInstance(), &RecordManager::recordCountChanged);
        board.pages->addNewScene();
        QVERIFY(board.scene->items().isEmpty());
        // The counts follow the current page: a new one has nothing to undo or redo.
        QCOMPARE(lastCounts(counts), qMakePair(0, 0));
        board.pages->togglePageChanged(0);
        QCOMPARE(lastCounts(counts), qMakePair(1, 0));
        QCOMPARE(board.scene->items().size(), 1);
        QCOMPARE(kept.first()->scene(), board.scene.data());
        // An item that was off the scene when the page was left must not reappear, though it still
        // exists.
        QCOMPARE(kept.last()->scene(), nullptr);
        QCOMPARE(zValues(kept), z);
        QCOMPARE(board.grab().pixelColor(700, 500), QColor(20, 160, 40));
        // The dropped redo group took the undone items with it.
        QCOMPARE(TestShapeItem::destructionsOf(undoneTag), 1);
    }

    void theLowestZOfTheScene()
    {
        NestedBoardFixture board;
        // An empty scene answers 0.
        QCOMPARE(board.scene->getMinZIndex(), 0);
        auto const items = board.addItems(2);
        items.at(0)->setZValue(100);
        items.at(1)->setZValue(105.7);
        QCOMPARE(board.scene->getMinZIndex(), 100);
        items.at(1)->setZValue(-3.5);
        // The result is cut towards zero, so -3.5 gives -3 and not -4.
        QCOMPARE(board.scene->getMinZIndex(), -3);
    }

    void everyChangeReportIsDelivered()
    {
        // Arrival times are measured rather than sampled after fixed waits: on
        // a loaded machine a wait may overrun past the delay.
        MyScene scene;
        QElapsedTimer clock;
        QList<qint64> arrivals;
        connect(&scene, &MyScene::sceneLocalChanged, [&] { arrivals << clock.elapsed(); });
        clock.start();
        scene.sendSceneChanged();
        QTest::qWait(50);
        // Read before the call, so the 200 ms measured from here can only be a lower bound for the
        // second arrival.
        qint64 const secondCall = clock.elapsed();
        scene.sendSceneChanged();
        QTRY_COMPARE_WITH_TIMEOUT(arrivals.size(), 2, 5000);
        QVERIFY2(arrivals.at(0) >= 200, qPrintable(QString::number(arrivals.at(0))));
        QVERIFY2(arrivals.at(1) >= secondCall + 200, qPrintable(QString::number(arrivals.at(1))));
        // Two calls 50 ms apart must give two reports, not one merged one. The extra wait would
        // catch a third.
        QTest::qWait(250);
        QCOMPARE(arrivals.size(), 2);
    }

    void droppedRedoGroupsDestroyOnlyAddedItems()
    {
        NestedBoardFixture board;
        auto const items = board.addItems(3);
        int const firstTag = items.first()->tag;
        // Takes the items off the scene but leaves them in the page's hash, so they are still
        // alive for the drop below.
        for (auto *item : items)
            board.scene->removeItemByRecord(item->shapeID());
        AddOrDelateRecord added(RecordShapeAdded);
        AddOrDelateRecord deleted(RecordShapeDeleted);
        // An undone addition can be reached only through redo, so dropping it destroys item 100.
        // An undone deletion has its item back in use, so 101 stays. Id 555 is unknown and
        // skipped.
        QList<ShapeOperRecord> const dropped{{{100, RecordShapeAdded, &added}, {101, RecordShapeDeleted, &deleted}},
                                             {{555, RecordShapeAdded, &added}}};
        board.scene->deleteRedoList(dropped);
        QCOMPARE(TestShapeItem::destructionsOf(firstTag), 1);
        // Three registered items minus the one destroyed.
        QCOMPARE(board.page()->mShapeHash.keys().size(), 2);
        QVERIFY(!board.page()->mShapeHash.contains(100));
        QVERIFY(board.page()->mShapeHash.contains(101));
        // An id that is gone already is skipped the second time.
        board.scene->deleteRedoList(dropped);
        QCOMPARE(TestShapeItem::destructionsOf(firstTag), 1);
    }

    void savingASnapshotDoesNothing()
    {
        QTemporaryDir dir;
        NestedBoardFixture board;
        QSignalSpy thumbnails(board.pages, &SceneManage::updateScene);
        board.pages->saveSceneImg(dir.filePath("page.png"));
        // Outlasts the 200 ms report delay, so a thumbnail update caused by the call would show up
        // in the spy.
        QTest::qWait(250);
        QVERIFY(!QFile::exists(dir.filePath("page.png")));
        QCOMPARE(thumbnails.count(), 0);
    }

private:
    // Returns the undo and redo counts of the newest signal. Without a signal it gives (-1, -1),
    // which no real count can equal, so the comparison fails instead of reading an empty list.
    static QPair<int, int> lastCounts(QSignalSpy const &spy)
    {
        return spy.isEmpty() ? qMakePair(-1, -1) : qMakePair(spy.last().at(0).toInt(), spy.last().at(1).toInt());
    }
};

TAVLO_TEST_CLASS(PagesTest);

#include "tst_pages.moc"
