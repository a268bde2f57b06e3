// What the document must not leave behind: steps of pages that are gone,
// items of pages that are gone.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/PPTEditSliderData.h"

#include "TestRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtTest>

namespace {

// Every board item the document's pages list now.
QList<QPointer<BaseGraphicsItem>> pageItems(PPTDocManager const &manager)
{
    QList<QPointer<BaseGraphicsItem>> items;
    for (PPTEditSliderData const *page : manager.pageTable()) {
        for (BaseGraphicsItem *item : page->drawItems)
            items << item;
    }
    return items;
}

int alive(QList<QPointer<BaseGraphicsItem>> const &items)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(std::count_if(items.cbegin(), items.cend(), [](auto const &item) { return !item.isNull(); }));
}

// Three pages, each visited once, so each has built its items; the first
// page is then taken out by the teacher (its record holds it).
QList<QPointer<BaseGraphicsItem>> visitThreePagesAndRemoveOne(DocumentBoard &board)
{
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "lesson", plainSlides({"s1", "s2", "s3"})));
    board.manager->toggleNext();
    board.manager->toggleNext();
    const QList<QPointer<BaseGraphicsItem>> items = pageItems(*board.manager);
    board.manager->toggleRemove(0, 1, true);
    return items;
}

} // namespace

class DocumentFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void stepsOfAClosedFileDoNotPlayOnTheNext();
    void closingFreesTheItemsOfEveryPage();
    void destroyingTheManagerFreesTheItemsOfEveryPage();
};

void DocumentFaultsTest::stepsOfAClosedFileDoNotPlayOnTheNext()
{
    DocumentBoard board;
    QList<PPTSlide> first = plainSlides({"p1", "p2"});
    first[0].animations = {animation("1", "p1-shape", "in"), animation("2", "p1-shape", "out")};
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "a", first));
    board.manager->toggleNext();
    board.clock.advance(1100);
    board.manager->clearCurrentOpenFile();

    board.manager->loadPPTFile(writeCourseware(board.files.path(), "b", plainSlides({"p1", "p2"})));
    board.manager->toggleNext();

    QCOMPARE(board.shownPageId(), QString("p2"));
    QCOMPARE(board.lastSlideChange(), qMakePair(2, 2));
}

void DocumentFaultsTest::closingFreesTheItemsOfEveryPage()
{
    DocumentBoard board;
    const QList<QPointer<BaseGraphicsItem>> items = visitThreePagesAndRemoveOne(board);
    QCOMPARE(items.size(), 3);
    QCOMPARE(alive(items), 3);

    board.manager->clearCurrentOpenFile();

    QCOMPARE(alive(items), 0);
}

void DocumentFaultsTest::destroyingTheManagerFreesTheItemsOfEveryPage()
{
    DocumentBoard board;
    const QList<QPointer<BaseGraphicsItem>> items = visitThreePagesAndRemoveOne(board);
    // Undone: the page is back in the document.
    board.manager->undoRecord();

    board.manager.reset();

    QCOMPARE(alive(items), 0);
    QVERIFY(board.scene.items().isEmpty());
}

TAVLO_TEST_CLASS(DocumentFaultsTest);
#include "tst_documentfaults.moc"
