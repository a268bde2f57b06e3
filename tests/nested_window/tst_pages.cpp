// The page counter card and the page thumbnails, on their own and in the
// window.
#include "BoardWindow.h"
#include "PagePanel.h"
#include "PushButton_6.h"
#include "SceneManage.h"
#include "WindowFixture.h"
#include "pageControlPanel.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QtTest>

namespace {
// One flat colour per page, so that two thumbnails can be told apart by their pictures.
QPixmap plainPicture(QColor const &color)
{
    QPixmap picture(192, 108);
    picture.fill(color);
    return picture;
}

// A click on the delete cross, at the right of the caption band; the cross
// acts where it was last painted.
void releaseOnCross(QAbstractButton *thumbnail)
{
    thumbnail->repaint();
    QTest::mouseClick(thumbnail, Qt::LeftButton, {}, QPoint(thumbnail->width() - 28, thumbnail->height() - 24));
}

using Emitted = QList<QPair<QString, QList<int>>>;

// The panel's page signals in the order sent.
Emitted *record(PagePanel &panel)
{
    // The caller owns the log. The connections hold its bare pointer, so the panel must send
    // nothing once the log is gone.
    auto *log = new Emitted;
    QObject::connect(&panel, &PagePanel::togglePageChanged, [log](int page) {
        log->append({QStringLiteral("toggle"), {page}});
    });
    QObject::connect(&panel, &PagePanel::updatePageNumber, [log](int page, int count) {
        log->append({QStringLiteral("number"), {page, count}});
    });
    QObject::connect(&panel, &PagePanel::removePage, [log](int page, int shown) {
        log->append({QStringLiteral("remove"), {page, shown}});
    });
    return log;
}

// The buttons get their pictures through style sheets, so the text is searched for the resource
// path.
QString pictureOf(QAbstractButton *button)
{
    return button->styleSheet();
}
} // namespace

class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Page numbers come in from 0 and are shown from 1: (1, 3) reads 2/3. With a single page both
    // arrows wear their end pictures; in the middle of three both wear the others.
    void theCounterAndItsEndPictures()
    {
        pageControlPanel panel;
        auto *next = panel.findChild<QAbstractButton *>("pNextPage");
        auto *last = panel.findChild<QAbstractButton *>("pLastPage");
        auto *counter = panel.findChild<QAbstractButton *>("pushButton");
        QCOMPARE(counter->text(), QStringLiteral("1/1"));
        QVERIFY(pictureOf(next).contains(":/Nestra/images/pagebar/xiayiye_1@2x.png"));
        QVERIFY(pictureOf(last).contains(":/Nestra/images/pagebar/shangyiye_1@2x.png"));
        panel.updatePageNumber(1, 3);
        QCOMPARE(counter->text(), QStringLiteral("2/3"));
        QVERIFY(pictureOf(next).contains(":/Nestra/images/pagebar/xiayiye2_1@2x.png"));
        QVERIFY(pictureOf(last).contains(":/Nestra/images/pagebar/shangyiye2_1@2x.png"));
        QCOMPARE(panel.size(), QSize(268, 50));
    }

    // The counter and pShowPage act on the same panel, so pShowPage's check must follow a click on
    // the counter.
    void twoCounterClicksOpenAndCloseTheThumbnails()
    {
        WindowFixture board;
        QAbstractButton *counter = board.button("pushButton");
        board.click(counter);
        QVERIFY(board.window->pagePanel()->isVisible());
        QVERIFY(board.button("pShowPage")->isChecked());
        // Above the page card, at the side it sits on.
        QWidget *panel = board.window->pagePanel();
        // The panel keeps 15 pixels from the right edge and 10 above the page card at y 1010. A
        // panel 300 wide would start at 1920 - 300 - 15 = 1605.
        QCOMPARE(panel->pos(), QPoint(1920 - panel->width() - 15, 1010 - panel->height() - 10));
        // Its rounded corners show the page behind it.
        QCOMPARE(board.grab().pixelColor(panel->pos() + QPoint(1, 1)), QColor(41, 41, 48));
        board.click(counter);
        QVERIFY(!board.window->pagePanel()->isVisible());
        QVERIFY(!board.button("pShowPage")->isChecked());
    }

    // The log is attached before the page is added, as both signals are sent during addPage: first
    // the switch to page 0, then the counter with index 0 of 1.
    void theFirstPageIsCheckedAtOnce()
    {
        PagePanel panel;
        QScopedPointer<Emitted> log(record(panel));
        panel.addPage(plainPicture(Qt::red), 1);
        QCOMPARE(*log, (Emitted{{"toggle", {0}}, {"number", {0, 1}}}));
        QCOMPARE(panel.getPageIndex(), 0);
    }

    // A neighbour is selected first, still in the old numbering, and only then does the page go.
    // Deleting index 1 of three moves to 2, which becomes 1 after the removal. Index 2 has no next
    // page, so the panel moves back to 1, which keeps its number. The removal signal carries the
    // deleted index and the old index of the page now shown.
    void deletingTheCurrentPage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<Emitted>("expected");
        QTest::newRow("the second of three")
            << 1 << Emitted{{"toggle", {2}}, {"number", {2, 3}}, {"remove", {1, 2}}, {"number", {1, 2}}};
        QTest::newRow("the third of three")
            << 2 << Emitted{{"toggle", {1}}, {"number", {1, 3}}, {"remove", {2, 2}}, {"number", {1, 2}}};
    }

    void deletingTheCurrentPage()
    {
        QFETCH(int, current);
        QFETCH(Emitted, expected);
        PagePanel panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        for (QColor color : {Qt::red, Qt::green, Qt::blue})
            panel.addPage(plainPicture(color), 0);
        // Selected before the log is attached, so that this switch is not among the expected
        // signals.
        panel.setPageChecked(current);
        QScopedPointer<Emitted> log(record(panel));
        releaseOnCross(panel.thumbnail(current));
        QCOMPARE(*log, expected);
        QCOMPARE(panel.getPageSize(), 2);
        QCOMPARE(panel.listWidget()->count(), 2);
        // The pages after the gap are renumbered, so a thumbnail's number equals its place in the
        // list again.
        QCOMPARE(panel.thumbnail(1)->pageNumber(), 1);
    }

    // Calls that must be ignored: deleting the only page, pictures for an index outside the list,
    // and steps or selections beyond either end.
    void whatChangesNothing()
    {
        PagePanel panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.addPage(plainPicture(Qt::red), 0);
        QScopedPointer<Emitted> log(record(panel));
        // The only page's cross.
        releaseOnCross(panel.thumbnail(0));
        QCOMPARE(panel.getPageSize(), 1);
        panel.addPage(plainPicture(Qt::green), 0);
        log->clear();
        // With two pages the valid indexes are 0 and 1, so -1 and 2 lie just outside. The last
        // thumbnail is compared as painted, to show that neither index was bent onto it.
        QImage const before = panel.thumbnail(1)->grab().toImage();
        panel.onSceneUpdate(-1, plainPicture(Qt::black));
        panel.onSceneUpdate(2, plainPicture(Qt::black));
        QCOMPARE(panel.thumbnail(1)->grab().toImage(), before);
        // At the ends.
        panel.nextPage();
        // Puts the panel on page 0 whatever the step before did, then the log starts empty.
        panel.setPageChecked(0);
        log->clear();
        // This steps back one page rather than jumping to the end, so on page 0 it has nowhere to
        // go.
        panel.lastPage();
        panel.setPageChecked(-1);
        panel.setPageChecked(2);
        QVERIFY(log->isEmpty());
        QCOMPARE(panel.getPageIndex(), 0);
        // A valid step at the end proves that the log was still listening while it stayed empty.
        panel.nextPage();
        QCOMPARE(*log, (Emitted{{"toggle", {1}}, {"number", {1, 2}}}));
    }

    // Follows the panel's signals into the window's own page list. Each added page becomes the
    // current one, hence 3/3, and a step back gives 2/3. Deleting that page moves on to the old
    // third page, which is now 2/2.
    void stepsAndDeletionReachThePages()
    {
        WindowFixture board;
        SceneManage *pages = board.window->pages();
        board.click(board.button("pAdd"));
        board.click(board.button("pAdd"));
        QCOMPARE(pages->pages().size(), 3);
        QCOMPARE(board.button("pushButton")->text(), QStringLiteral("3/3"));
        board.click(board.button("pLastPage"));
        QCOMPARE(board.button("pushButton")->text(), QStringLiteral("2/3"));
        // The panel has to be open, as the cross works only where it has been painted.
        board.click(board.button("pShowPage"));
        releaseOnCross(board.window->pagePanel()->thumbnail(1));
        QCOMPARE(pages->pages().size(), 2);
        QCOMPARE(board.button("pushButton")->text(), QStringLiteral("2/2"));
    }
};

TAVLO_TEST_CLASS(PagesTest);

#include "tst_pages.moc"
