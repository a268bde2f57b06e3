// What the document must not leave behind: steps of pages that are gone,
// items of pages that are gone, pictures of a file that was closed.

#include "CoursewareFiles.h"
#include "DocumentBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CachedPicture.h"
#include "pages/PPTEditSliderData.h"

#include "BoardTestHelpers.h"
#include "PngBytes.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QtTest>

namespace {

// Every board item the document's pages list now.
QList<QPointer<BaseGraphicsItem>> pageItems(PPTDocManager const &manager)
{
    // A QPointer turns null by itself when its object is destroyed, so a list taken now can be
    // counted later without touching freed items.
    QList<QPointer<BaseGraphicsItem>> items;
    for (PPTEditSliderData const *page : manager.pageTable()) {
        for (BaseGraphicsItem *item : page->drawItems)
            items << item;
    }
    return items;
}

int alive(QList<QPointer<BaseGraphicsItem>> const &items)
{
    // An item handed to deleteLater goes only when its deferred delete event is delivered, and no
    // event loop runs between the steps of these tests. Without this line such items would still
    // count as alive.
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
    // Listed before the removal, so the list also watches the item of the page that is about to
    // leave the document.
    const QList<QPointer<BaseGraphicsItem>> items = pageItems(*board.manager);
    board.manager->toggleRemove(0, 1, true);
    return items;
}

QByteArray pngOf(QSize const &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return TestSupport::pngBytes(picture);
}

} // namespace

class DocumentFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void stepsOfAClosedFileDoNotPlayOnTheNext();
    void closingFreesTheItemsOfEveryPage();
    void destroyingTheManagerFreesTheItemsOfEveryPage();
    void theClosedFilesPicturesLeaveMemory_data();
    void theClosedFilesPicturesLeaveMemory();
};

void DocumentFaultsTest::stepsOfAClosedFileDoNotPlayOnTheNext()
{
    DocumentBoard board;
    QList<PPTSlide> first = plainSlides({"p1", "p2"});
    // One click plays the entrance and leaves the exit waiting, so the file is closed with a step
    // still to come.
    first[0].animations = {animation("1", "p1-shape", "in"), animation("2", "p1-shape", "out")};
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "a", first));
    board.manager->toggleNext();
    board.clock.advance(1100);
    board.manager->clearCurrentOpenFile();

    // The second file has the same page ids as the first but no animations. A leftover step would
    // use up the next click, and the board would stay on page 1 instead of showing p2 as page 2 of
    // 2.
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
    // The removed page's item is still alive too, as its removal can be undone. Without this check
    // the zero below could pass on items that were gone already.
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

    // The scene outlives the manager here, so an item merely left behind in it would show in the
    // last check.
    board.manager.reset();

    QCOMPARE(alive(items), 0);
    QVERIFY(board.scene.items().isEmpty());
}

void DocumentFaultsTest::theClosedFilesPicturesLeaveMemory_data()
{
    QTest::addColumn<bool>("destroyManager");
    QTest::newRow("file closed") << false;
    QTest::newRow("manager destroyed") << true;
}

void DocumentFaultsTest::theClosedFilesPicturesLeaveMemory()
{
    QFETCH(bool, destroyManager);
    DocumentBoard board;
    // Decoded at the size drawn: 600 x 450, about 1 MB.
    const qint64 pictureBytes = 600 * 450 * 4;
    PPTElement picture;
    picture.id = QStringLiteral("photo");
    picture.type = QStringLiteral("image");
    picture.left = 100;
    picture.top = 100;
    picture.width = 600;
    picture.height = 450;
    picture.image.name = QStringLiteral("photo.png");
    // The count belongs to the class, not to this board, so growth is measured from what was kept
    // before the file opened.
    const qint64 before = CachedPicture::keptBytes();
    // The stored picture has the same 4:3 shape as its box and is larger, so drawing scales it
    // down. The cache must grow by at least 600 * 450 * 4 = 1,080,000 bytes.
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "lesson", {slide("p1", {picture})},
                                               {{"photo.png", pngOf(QSize(2000, 1500))}}));
    QCOMPARE(board.shownPageId(), QString("p1"));
    // Decoded beside the board's thread once the page is painted.
    QVERIFY(settlePictures(board.view));
    QVERIFY2(CachedPicture::keptBytes() >= before + pictureBytes,
             qPrintable(QString::number(CachedPicture::keptBytes())));

    if (destroyManager)
        board.manager.reset();
    else
        board.manager->clearCurrentOpenFile();

    // Compared with zero, not with the count before: once no file is open, nothing at all may be
    // kept.
    QCOMPARE(CachedPicture::keptBytes(), qint64(0));
}

TAVLO_TEST_CLASS(DocumentFaultsTest);
#include "tst_documentfaults.moc"
