// Turning pages and steps, adding and removing pages with undo, and the
// undo path of item records through the document.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"

#include "pages/PPTEditSliderData.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecordManager.h"

#include "BoardTestHelpers.h"
#include "MessageCapture.h"
#include "ProbeItem.h"
#include "TestRegistry.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QtTest>

namespace {

// Three pages; the first has two steps (a in, then b in).
QString stepsFile(DocumentBoard &board)
{
    // Elements a and b are added to whatever plainSlides already puts on s1, and both start hidden
    // because each has an "in" animation. The order of the animation list is the order of the
    // steps.
    QList<PPTSlide> slides = plainSlides({"s1", "s2", "s3"});
    slides[0].elements << filledRect("a", QRectF(500, 500, 100, 100)) << filledRect("b", QRectF(700, 500, 100, 100));
    slides[0].animations = {animation("1", "a", "in"), animation("2", "b", "in")};
    return writeCourseware(board.files.path(), "steps", slides);
}

// Turns the first two arguments of a recorded signal into a pair, to compare with qMakePair in one
// go. The list must hold at least two values, since at() does not check the range in a release
// build.
QPair<int, int> pair(QList<QVariant> const &arguments)
{
    return {arguments.at(0).toInt(), arguments.at(1).toInt()};
}

// A tapering stroke drawn by the pen on the page on show: one undo step.
PenPathGroupItem *drawStroke(MyScene &scene)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(4));
    stroke->setScene(&scene);
    QList<BaseGraphicsItem *> pieces;
    // Three pieces laid end to end at y 300: x from 100 to 110, 110 to 120 and 120 to 130.
    for (int i = 0; i < 3; ++i) {
        QPainterPath path(QPointF(100 + 10 * i, 300));
        path.lineTo(QPointF(110 + 10 * i, 300));
        pieces << stroke->addPathToScene(path);
    }
    // The pieces go to the scene in one call after the loop, so they share one undo record. The
    // test of the stroke's undo relies on this, as a single undo must take all three away.
    scene.addPenPathItems(pieces, true, false);
    return stroke;
}

} // namespace

// Each test builds its own DocumentBoard, so pages, undo records and signal counts start afresh. A
// slot ending in _data supplies the rows for the slot of the same name.
class DocumentPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void stepsPlayBeforeThePageTurns();
    void nothingHappensPastTheEnds();
    void numberedSwitchKeepsToTheDocument_data();
    void numberedSwitchKeepsToTheDocument();
    void addedPageComesAndGoesWithUndo();
    void removedPageComesBackAtItsPlace();
    void badRemoveIndicesChangeNothing_data();
    void badRemoveIndicesChangeNothing();
    void addToAnEmptyDocumentStaysInside();
    void undoOfAStrokeShowsItsPageFirst();
    void groupsWaitWhileNoPageIsShown();
};

void DocumentPagesTest::stepsPlayBeforeThePageTurns()
{
    DocumentBoard board;
    board.manager->loadPPTFile(stepsFile(board));
    // The page data is held across the page turns below, so it must stay alive and keep its items
    // while s2 is on show.
    PPTEditSliderData *first = board.manager->pageTable().value("s1");
    const auto shown = [first](QString const &id) { return first->queryItem(id)->isVisible(); };
    QVERIFY(!shown("a") && !shown("b"));

    board.manager->toggleNext();
    // The board's clock is moved on by hand, so the step is read at a known moment rather than
    // after a real wait.
    board.clock.advance(1100);
    QVERIFY(shown("a") && !shown("b"));
    board.manager->toggleNext();
    board.clock.advance(1100);
    QVERIFY(shown("a") && shown("b"));
    QCOMPARE(board.shownPageId(), QString("s1"));
    // Both steps are played, so this third call turns the page. The signal then carries the page
    // number, counted from 1, and the page count: 2 of 3.
    board.manager->toggleNext();
    QCOMPARE(board.shownPageId(), QString("s2"));
    QCOMPARE(board.lastSlideChange(), qMakePair(2, 3));

    // Going back lands on s1 with its steps already played, not at its start. The two calls after
    // it take back b and then a, each without moving the clock, and only then is the start of the
    // document reached.
    board.manager->toggleLast();
    QCOMPARE(board.shownPageId(), QString("s1"));
    QVERIFY(shown("a") && shown("b"));
    board.manager->toggleLast();
    QVERIFY(shown("a") && !shown("b"));
    board.manager->toggleLast();
    QVERIFY(!shown("a") && !shown("b"));
    QCOMPARE(board.shownPageId(), QString("s1"));
    // The count is taken before one more call back, since comparing page ids alone would miss a
    // needless signal for the same page.
    const int changes = board.slideChanges.count();
    board.manager->toggleLast();
    QCOMPARE(board.slideChanges.count(), changes);
    QCOMPARE(board.shownPageId(), QString("s1"));
}

void DocumentPagesTest::nothingHappensPastTheEnds()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1", "s2"})));
    board.manager->toggleLast();
    // The one change counted here came from loading the file. Going back from page 1 must add
    // none.
    QCOMPARE(board.slideChanges.count(), 1);
    board.manager->toggleNext();
    QCOMPARE(board.lastSlideChange(), qMakePair(2, 2));
    board.manager->toggleNext();
    QCOMPARE(board.slideChanges.count(), 2);
    QCOMPARE(board.shownPageId(), QString("s2"));
}

void DocumentPagesTest::numberedSwitchKeepsToTheDocument_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("shown");
    // Numbers count from 1, so with three pages 0 and 4 lie outside and leave s1 on show. Row 1
    // asks for the page already shown.
    QTest::newRow("0") << 0 << "s1";
    QTest::newRow("1") << 1 << "s1";
    QTest::newRow("3") << 3 << "s3";
    QTest::newRow("4") << 4 << "s1";
}

void DocumentPagesTest::numberedSwitchKeepsToTheDocument()
{
    QFETCH(int, n);
    QFETCH(QString, shown);
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1", "s2", "s3"})));
    board.manager->togglePPTSlider(n);
    QCOMPARE(board.shownPageId(), shown);
}

void DocumentPagesTest::addedPageComesAndGoesWithUndo()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1", "s2", "s3"})));
    // The three thumbnails of the opened file must arrive first. Otherwise the counts of 4 and 5
    // below could not be put down to the added page.
    QTRY_COMPARE(board.thumbnails.count(), 3);
    board.manager->togglePPTSlider(2);

    board.manager->toggleAdd();

    QCOMPARE(board.manager->getSlideCount(), 4);
    // The new page goes in right after the one on show: with page 2 shown it takes index 2, which
    // is page 3 of 4.
    const QString added = board.manager->pageList().at(2);
    QCOMPARE(board.shownPageId(), added);
    QCOMPARE(board.lastSlideChange(), qMakePair(3, 4));
    PPTEditSliderData *page = board.manager->pageTable().value(added);
    QCOMPARE(page->background.color, QString("#343d45"));
    QCOMPARE(QSizeF(page->width, page->height), QSizeF(1920, 1080));
    QCOMPARE(board.thumbnails.count(), 4);
    // An added page is announced with a null pixmap and its page number, rather than with a
    // rendered picture.
    QVERIFY(board.thumbnails.last().at(0).value<QPixmap>().isNull());
    QCOMPARE(board.thumbnails.last().at(1).toInt(), 3);
    QCOMPARE(board.undoCount(), 1);

    board.manager->undoRecord();
    QCOMPARE(board.removals.count(), 1);
    // Removal signals carry list indices from 0, unlike the page numbers of slide changes: page
    // index 2 goes and index 1, s2, is shown.
    QCOMPARE(pair(board.removals.last()), qMakePair(2, 1));
    QCOMPARE(board.shownPageId(), QString("s2"));
    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s2", "s3"}));

    board.manager->redoRecord();
    // Redo puts the same page back under its old id instead of making another one, and announces
    // its thumbnail again, the fifth.
    QCOMPARE(board.manager->pageList().at(2), added);
    QCOMPARE(board.shownPageId(), added);
    QCOMPARE(board.thumbnails.count(), 5);
}

void DocumentPagesTest::removedPageComesBackAtItsPlace()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1", "s2", "s3"})));

    // The second index is read in the list after the removal: once s1 is gone, index 0 means s2.
    board.manager->toggleRemove(0, 0, true);
    QCOMPARE(board.manager->pageList(), QStringList({"s2", "s3"}));
    QCOMPARE(board.shownPageId(), QString("s2"));
    // A direct removal sends no removal signal. The redo further down does, with the same two
    // indices.
    QCOMPARE(board.removals.count(), 0);

    board.manager->undoRecord();
    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s2", "s3"}));
    QCOMPARE(board.shownPageId(), QString("s1"));
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 3));
    // The page comes back with the items it had.
    QCOMPARE(board.scene.queryItem("s1-shape")->scene(), &board.scene);

    board.manager->redoRecord();
    QCOMPARE(board.removals.count(), 1);
    QCOMPARE(pair(board.removals.last()), qMakePair(0, 0));
    QCOMPARE(board.manager->pageList(), QStringList({"s2", "s3"}));
}

void DocumentPagesTest::badRemoveIndicesChangeNothing_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("shown");
    // With three pages, 0 to 2 can be removed, and the list left has indices 0 and 1 to show. Each
    // row breaks one of the two ranges and keeps the other index valid.
    QTest::newRow("remove -1") << -1 << 0;
    QTest::newRow("remove past the end") << 3 << 0;
    QTest::newRow("show -1") << 1 << -1;
    QTest::newRow("show past the shortened list") << 0 << 2;
}

void DocumentPagesTest::badRemoveIndicesChangeNothing()
{
    QFETCH(int, removed);
    QFETCH(int, shown);
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1", "s2", "s3"})));
    // The refusal is logged at debug level, so that level must be on before the call or nothing
    // would be captured. The rules hold for the whole process, so they are set back before the
    // checks, which can leave the function early.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
    MessageCapture log;

    board.manager->toggleRemove(removed, shown, true);

    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QVERIFY(!log.containing({"页的删除操作错误"}).isEmpty());
    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s2", "s3"}));
    QCOMPARE(board.shownPageId(), QString("s1"));
    QCOMPARE(board.undoCount(), 0);
    // The single change is the one from loading: a refused removal neither records a step nor
    // signals a page.
    QCOMPARE(board.slideChanges.count(), 1);
}

void DocumentPagesTest::addToAnEmptyDocumentStaysInside()
{
    // No file opened yet: the document has no page.
    DocumentBoard board;

    board.manager->toggleAdd();

    QCOMPARE(board.manager->getSlideCount(), 1);
    QCOMPARE(board.shownPageId(), board.manager->pageList().first());
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
    // The last page cannot be taken out again: the step waits.
    board.manager->undoRecord();
    QCOMPARE(board.manager->getSlideCount(), 1);
    QCOMPARE(board.undoCount(), 1);
}

void DocumentPagesTest::undoOfAStrokeShowsItsPageFirst()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1", "s2"})));
    PenPathGroupItem *stroke = drawStroke(board.scene);
    // The pieces are fetched while the stroke is on the scene, to follow the same objects through
    // undo and redo.
    const QList<PenPathItem *> pieces = stroke->getPenPathItemList();
    board.manager->toggleNext();
    QCOMPARE(board.shownPageId(), QString("s2"));
    // The spy starts after the turn to s2, so it counts only the switch that undo makes.
    QSignalSpy pageSwitches(&board.scene, &MyScene::pageDetaching);

    board.manager->undoRecord();

    QCOMPARE(pageSwitches.count(), 1);
    QCOMPARE(board.shownPageId(), QString("s1"));
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 2));
    for (PenPathItem *piece : pieces)
        QVERIFY(!piece->scene());
    QVERIFY(!board.scene.queryItem(stroke->uid()));

    board.manager->redoRecord();
    // Redo returns the very same pieces to the scene, not copies of them.
    for (PenPathItem *piece : pieces)
        QCOMPARE(piece->scene(), &board.scene);
}

void DocumentPagesTest::groupsWaitWhileNoPageIsShown()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "plain", plainSlides({"s1"})));
    placeFinishedProbe(board.scene, QRectF(0, 0, 50, 50));
    board.scene.addNewItem(new ProbeItem, true, true);
    board.manager->clearCurrentOpenFile();
    // Closing the file drops the records of both items placed above, so the count below starts
    // from zero.
    QCOMPARE(board.undoCount(), 0);

    // Once the file is closed no page is shown: a group drawn then has nowhere to go.
    board.scene.addNewItem(new ProbeItem, true, true);
    QCOMPARE(board.undoCount(), 1);
    board.manager->undoRecord();
    // The record stays on the undo side: it is neither lost nor moved to redo.
    QCOMPARE(board.undoCount(), 1);
    QCOMPARE(board.redoCount(), 0);
}

TAVLO_TEST_CLASS(DocumentPagesTest);
#include "tst_documentpages.moc"
