/*
 * Tests the page panel, whose thumbnails live in three places at once: the list's rows, the
 * pageButtons vector and the button group. CHECK_INVARIANT compares the three after a change, and
 * a picture colour per page shows whether a thumbnail kept its own. Page numbers given to
 * addPage() and onPageChanged() and sent by togglePageChanged count from 1, while onRemovePage(),
 * removePage, getPageIndex() and curPageIndex count from 0. Changes that come from outside must
 * stay silent, whereas a tap on another page and the delete cross emit signals.
 */
#include "WidgetTestKit.h"

#include "widgets/kit/PushButton_6.h"
#include "widgets/panels/PagePanel.h"

#include "TestRegistry.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

// The page panel with its thumbnail list in reach.
class ProbedPagePanel : public PagePanel
{
public:
    using PagePanel::PagePanel;
    using PagePanelBase::curPageIndex;
    using PagePanelBase::pageButtons;
    using PagePanelBase::pageGroup;

    QListWidget *list() const { return findChild<QListWidget *>(QStringLiteral("listWidget")); }
};

// A thumbnail painted in one colour per page, so each page can be told apart.
QPixmap pagePicture(int hue)
{
    // 47 shares no factor with 360, so the hues repeat only after 360 numbers: page 1 gets 47,
    // page 2 gets 94 and page 8 gets 376 % 360 = 16. pageColour() must use the same formula.
    return solidPixmap(QColor::fromHsv((hue * 47) % 360, 200, 220), QSize(533, 300));
}

QColor pageColour(int hue)
{
    return QColor::fromHsv((hue * 47) % 360, 200, 220);
}

// Row i holds button i, which carries number i + 1 and belongs to the group;
// at most one thumbnail is checked.
QString brokenInvariant(ProbedPagePanel &panel)
{
    // Returns the first breach as a text, or an empty string when the rules hold. The row count is
    // compared first, so that item(i) exists for the indexes used in the loop.
    QListWidget *list = panel.list();
    if (list->count() != panel.pageButtons.size())
        return QStringLiteral("%1 rows for %2 buttons").arg(list->count()).arg(panel.pageButtons.size());
    int checked = 0;
    for (int i = 0; i < panel.pageButtons.size(); ++i) {
        PushButton_6 *button = panel.pageButtons.at(i);
        if (list->itemWidget(list->item(i)) != button)
            return QStringLiteral("row %1 holds another button").arg(i);
        if (button->pageNumber() != i + 1)
            return QStringLiteral("button %1 carries number %2").arg(i).arg(button->pageNumber());
        if (!panel.pageGroup->buttons().contains(button))
            return QStringLiteral("button %1 is not in the group").arg(i);
        checked += button->isChecked() ? 1 : 0;
    }
    // The loop has shown that the vector's buttons are in the group; equal sizes then rule out
    // leftovers of removed pages.
    if (panel.pageGroup->buttons().size() != panel.pageButtons.size())
        return QStringLiteral("the group holds %1 buttons").arg(panel.pageGroup->buttons().size());
    if (checked > 1)
        return QStringLiteral("%1 thumbnails checked").arg(checked);
    return QString();
}

// A macro, because QVERIFY2 returns from the function it stands in: the failure ends the calling
// test and is reported at its line. That function must return void.
#define CHECK_INVARIANT(panel)                                                                                         \
    do {                                                                                                               \
        const QString broken = brokenInvariant(panel);                                                                 \
        QVERIFY2(broken.isEmpty(), qPrintable(broken));                                                                \
    } while (false)

// Pages 1 to count, in order, the first one current.
void fill(ProbedPagePanel &panel, int count)
{
    for (int number = 1; number <= count; ++number)
        panel.addPage(pagePicture(number), number, number == 1);
}

// A left click on the delete cross of a checked thumbnail (top-right corner).
void clickCross(PushButton_6 *button)
{
    button->grab(); // paints the cross where it then answers
    // The cross is 20 wide and ends 6 before the right edge, so its middle lies 6 + 10 = 16 from
    // that edge: x = 242 on a button 258 wide.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 16, 12));
}

// Thumbnail colour shown by the button, sampled in its picture area.
bool shows(PushButton_6 *button, QColor const &colour)
{
    // A patch of 40 x 20 around the middle, clear of the number column and the cross.
    const QImage image = render(*button);
    return areaHasColor(image, QRect(image.width() / 2 - 20, image.height() / 2 - 10, 40, 20), colour, 6);
}

} // namespace

// The board's page thumbnails.
class PagePanelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thumbnailsArriveInOrder();
    void insertedThumbnailRenumbersTheFollowers();
    void insertBeforeTheCurrentKeepsItsPicture();
    void placesOutsideTheListAreIgnored_data();
    void placesOutsideTheListAreIgnored();
    void tapOnAnotherPageAsksForIt();
    void tapOnTheCurrentPageEmitsNothing();
    void deletingTheCurrentLastPageSwitchesFirst();
    void deletingAnotherPageKeepsTheCheck();
    void theOnlyPageCannotBeDeleted();
    void undoneAddRemovesAThumbnailQuietly();
    void pageChangedElsewhereChecksQuietly();
    void sceneUpdateReplacesOnlyTheCurrentPicture();
    void clearEmptiesAndLateThumbnailsAreIgnored();
    void showAndHide();
    void fingerDragScrollsWithoutTapping();
    void shownPanelLooksAsOneBuiltFromScratch_data();
    void shownPanelLooksAsOneBuiltFromScratch();

private:
    ProbedPagePanel *m_panel = nullptr;
};

void PagePanelTest::init()
{
    m_panel = new ProbedPagePanel;
    QCOMPARE(m_panel->size(), QSize(288, 636));
}

void PagePanelTest::cleanup()
{
    delete m_panel;
}

void PagePanelTest::thumbnailsArriveInOrder()
{
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    for (int number = 1; number <= 5; ++number) {
        m_panel->addPage(pagePicture(number), number, number == 1);
        CHECK_INVARIANT(*m_panel);
    }
    QCOMPARE(m_panel->getPageSize(), 5);
    QCOMPARE(m_panel->getPageIndex(), 0);
    QCOMPARE(m_panel->pageButtons.at(0)->size(), QSize(258, 130));
    // Filling must not look like a tap: togglePageChanged stays silent, also for the page added as
    // current.
    QCOMPARE(taps.count(), 0);
    for (int i = 0; i < 5; ++i)
        QVERIFY(shows(m_panel->pageButtons.at(i), pageColour(i + 1)));
}

void PagePanelTest::insertedThumbnailRenumbersTheFollowers()
{
    fill(*m_panel, 5);
    m_panel->onPageChanged(2);
    PushButton_6 *current = m_panel->pageButtons.at(1);
    // A copy of the pointers, to see below that the old buttons were moved along and not rebuilt.
    const QVector<PushButton_6 *> before = m_panel->pageButtons;
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);

    // Goes in front of the old page 3. The current page 2 sits before that place, so its index
    // stays 1.
    m_panel->addPage(pagePicture(9), 3, false);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageSize(), 6);
    QVERIFY(shows(m_panel->pageButtons.at(2), pageColour(9)));
    for (int old = 2; old < 5; ++old)
        QCOMPARE(m_panel->pageButtons.at(old + 1), before.at(old)); // old 3 to 5 now 4 to 6
    QVERIFY(current->isChecked());
    QCOMPARE(m_panel->getPageIndex(), 1);
    QCOMPARE(taps.count(), 0);

    // A thumbnail marked current takes the check.
    m_panel->addPage(pagePicture(10), 7, true);
    CHECK_INVARIANT(*m_panel);
    // With six pages, 7 is one past the end and appends, giving index 6.
    QCOMPARE(m_panel->getPageIndex(), 6);
    QCOMPARE(m_panel->curPageIndex, 6);
    QCOMPARE(taps.count(), 0);
}

// Inserting in front of the current page moves it down a row: the next picture
// of the page on show still goes to its own thumbnail.
void PagePanelTest::insertBeforeTheCurrentKeepsItsPicture()
{
    fill(*m_panel, 5);
    m_panel->onPageChanged(5);
    PushButton_6 *current = m_panel->pageButtons.at(4);
    m_panel->addPage(pagePicture(9), 3, false);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageIndex(), 5);

    const QColor fresh(10, 200, 30);
    m_panel->onSceneUpdate(solidPixmap(fresh, QSize(533, 300)));
    // The button of the old page 5 gets the picture, though it now stands at index 5. A panel that
    // had kept the old index would paint over index 4, which holds the former page 4.
    QVERIFY(shows(current, fresh));
    QVERIFY(shows(m_panel->pageButtons.at(4), pageColour(4)));
}

void PagePanelTest::placesOutsideTheListAreIgnored_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("isCheck");
    // With five pages the places 1 to 6 can be filled, 6 being an append; 7 would leave a hole.
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("negative, current") << -2 << true;
    QTest::newRow("two past the end") << 7 << false;
    QTest::newRow("far past the end, current") << 40 << true;
}

void PagePanelTest::placesOutsideTheListAreIgnored()
{
    QFETCH(int, number);
    QFETCH(bool, isCheck);
    fill(*m_panel, 5);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    m_panel->addPage(pagePicture(9), number, isCheck);
    // Removal counts from 0, so index 5 is one past the last row.
    m_panel->onRemovePage(5, 0);
    m_panel->onRemovePage(-1, 0);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageSize(), 5);
    QCOMPARE(m_panel->getPageIndex(), 0);
    QCOMPARE(m_panel->curPageIndex, 0);
    QCOMPARE(taps.count(), 0);
}

void PagePanelTest::tapOnAnotherPageAsksForIt()
{
    fill(*m_panel, 4);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    QTest::mouseClick(m_panel->pageButtons.at(2), Qt::LeftButton);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(taps.count(), 1);
    QCOMPARE(taps.at(0).at(0).toInt(), 3);
    QCOMPARE(m_panel->getPageIndex(), 2);
    QCOMPARE(m_panel->curPageIndex, 2);
    QVERIFY(!m_panel->pageButtons.at(0)->isChecked());

    // The neighbours, as the page bar's arrows would ask for them.
    m_panel->nextPage();
    m_panel->lastPage();
    m_panel->lastPage();
    // One tap, one step on and two steps back: the signals carry 3, 4, 3 and 2.
    QCOMPARE(taps.count(), 4);
    QCOMPARE(taps.at(1).at(0).toInt(), 4);
    QCOMPARE(taps.at(3).at(0).toInt(), 2);
}

void PagePanelTest::tapOnTheCurrentPageEmitsNothing()
{
    fill(*m_panel, 3);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    // (60, 90) keeps away from the cross in the top-right corner. A checkable button would by
    // itself toggle off here, so the last check shows that the current page stays checked.
    QTest::mouseClick(m_panel->pageButtons.at(0), Qt::LeftButton, {}, QPoint(60, 90));
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(taps.count(), 0);
    QVERIFY(m_panel->pageButtons.at(0)->isChecked());
}

void PagePanelTest::deletingTheCurrentLastPageSwitchesFirst()
{
    fill(*m_panel, 3);
    m_panel->onPageChanged(3);
    // One list for both signals, as two separate spies would not tell which came first.
    QStringList order;
    connect(m_panel, &PagePanel::togglePageChanged, this,
            [&](int page) { order << QStringLiteral("page %1").arg(page); });
    connect(m_panel, &PagePanel::removePage, this,
            [&](int deleted, int shown) { order << QStringLiteral("remove %1, show %2").arg(deleted).arg(shown); });
    PushButton_6 *last = m_panel->pageButtons.at(2);

    clickCross(last);
    CHECK_INVARIANT(*m_panel);
    // The switch to page 2, counted from 1, has to come before the removal of index 2, counted
    // from 0, so listeners are already on a remaining page when the row goes.
    QCOMPARE(order, QStringList({"page 2", "remove 2, show 1"}));
    QCOMPARE(m_panel->getPageSize(), 2);
    QCOMPARE(m_panel->getPageIndex(), 1);
    QCOMPARE(m_panel->curPageIndex, 1);
    QVERIFY(!m_panel->pageButtons.contains(last));
}

void PagePanelTest::deletingAnotherPageKeepsTheCheck()
{
    fill(*m_panel, 4);
    m_panel->onPageChanged(4);
    PushButton_6 *fourth = m_panel->pageButtons.at(3);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    QSignalSpy removals(m_panel, &PagePanel::removePage);

    // The cross of a page that is not current.
    m_panel->pageButtons.at(1)->deleteItem();
    // The signal was emitted by hand because an unchecked thumbnail paints no cross to click. The
    // former page 4 moves up to number 3 and keeps the check.
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(taps.count(), 0);
    QCOMPARE(removals.count(), 1);
    QCOMPARE(removals.at(0), QVariantList({1, 1}));
    QCOMPARE(fourth->pageNumber(), 3);
    QVERIFY(fourth->isChecked());
}

void PagePanelTest::theOnlyPageCannotBeDeleted()
{
    fill(*m_panel, 1);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    QSignalSpy removals(m_panel, &PagePanel::removePage);
    // Three ways to a removal: the cross, a direct deletePage() and clearPage(). With one page
    // left, none of them may take it or emit a signal.
    clickCross(m_panel->pageButtons.at(0));
    m_panel->deletePage(m_panel->pageButtons.at(0));
    m_panel->clearPage();
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageSize(), 1);
    QCOMPARE(taps.count(), 0);
    QCOMPARE(removals.count(), 0);
}

void PagePanelTest::undoneAddRemovesAThumbnailQuietly()
{
    fill(*m_panel, 3);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    QSignalSpy removals(m_panel, &PagePanel::removePage);
    PushButton_6 *third = m_panel->pageButtons.at(2);
    // Index 1 is page 2. A removal told to the panel from outside may not be reported back through
    // removePage, as one started by the cross is.
    m_panel->onRemovePage(1, 0);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageSize(), 2);
    QCOMPARE(m_panel->pageButtons.at(1), third);
    QCOMPARE(third->pageNumber(), 2);
    QCOMPARE(m_panel->curPageIndex, 0);
    QCOMPARE(taps.count(), 0);
    QCOMPARE(removals.count(), 0);
}

void PagePanelTest::pageChangedElsewhereChecksQuietly()
{
    fill(*m_panel, 5);
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    // 7 lies past the five pages and 0 before page 1; both must leave page 1 current.
    m_panel->onPageChanged(7);
    m_panel->onPageChanged(0);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageIndex(), 0);
    QCOMPARE(m_panel->curPageIndex, 0);

    m_panel->onPageChanged(4);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageIndex(), 3);
    QCOMPARE(m_panel->curPageIndex, 3);
    QCOMPARE(taps.count(), 0);
}

void PagePanelTest::sceneUpdateReplacesOnlyTheCurrentPicture()
{
    fill(*m_panel, 4);
    m_panel->onPageChanged(3);
    const QColor fresh(10, 200, 30);
    m_panel->onSceneUpdate(solidPixmap(fresh, QSize(533, 300)));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(shows(m_panel->pageButtons.at(i), i == 2 ? fresh : pageColour(i + 1)), qPrintable(QString::number(i)));
}

void PagePanelTest::clearEmptiesAndLateThumbnailsAreIgnored()
{
    fill(*m_panel, 5);
    m_panel->onPageChanged(4);
    // QPointer turns null when the button is destroyed, which may happen a turn of the event loop
    // later, so the check below polls.
    QPointer<PushButton_6> old = m_panel->pageButtons.at(0);
    m_panel->clear();
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageSize(), 0);
    QCOMPARE(m_panel->getPageIndex(), -1);
    // clear() leaves curPageIndex at 3 with no rows left, so the late scene picture below meets an
    // index that has no button.
    QCOMPARE(m_panel->curPageIndex, 3);
    QTRY_VERIFY(old.isNull());

    // Late pictures of the file shown before.
    m_panel->onSceneUpdate(pagePicture(2));
    m_panel->addPage(pagePicture(5), 5, false);
    m_panel->addPage(pagePicture(3), 3, true);
    CHECK_INVARIANT(*m_panel);
    // For an empty panel the next free place is 1, so 5 and 3 lie past the end and are dropped,
    // the one marked current included.
    QCOMPARE(m_panel->getPageSize(), 0);

    fill(*m_panel, 2);
    CHECK_INVARIANT(*m_panel);
    QCOMPARE(m_panel->getPageIndex(), 0);
    QCOMPARE(m_panel->curPageIndex, 0);
}

void PagePanelTest::showAndHide()
{
    QWidget board;
    board.resize(800, 800);
    auto *panel = new ProbedPagePanel(&board);
    // Created after the panel, this sibling lies on top until show() raises the panel. Raising
    // moves a widget to the end of its parent's child list, which is what gets checked.
    auto *above = new QWidget(&board);
    above->setGeometry(0, 0, 400, 400);
    board.show();
    QSignalSpy hides(panel, &PagePanel::panelHide);
    panel->show();
    QVERIFY(panel->isVisible());
    QCOMPARE(board.children().last(), panel); // raised above its siblings
    panel->hide();
    QVERIFY(!panel->isVisible());
    QCOMPARE(hides.count(), 1);
}

void PagePanelTest::fingerDragScrollsWithoutTapping()
{
    fill(*m_panel, 12);
    m_panel->move(200, 100);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    QSignalSpy taps(m_panel, &PagePanel::togglePageChanged);
    QScrollBar *scroll = m_panel->list()->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);

    QTouchDevice *screen = QTest::createTouchDevice();
    QWindow *window = m_panel->windowHandle();
    // The finger starts on the third thumbnail, so a drag taken for a tap would ask for page 3.
    // The panel is the window here, so its coordinates need no further mapping.
    const QPoint start = m_panel->pageButtons.at(2)->mapTo(m_panel, QPoint(120, 60));
    QTest::touchEvent(window, screen).press(0, start, window);
    // 12 moves of 25 pixels make 300 upwards, and the pauses spread them over at least 180 ms
    // instead of one jump.
    for (int step = 1; step <= 12; ++step) {
        QTest::qWait(15);
        QTest::touchEvent(window, screen).move(0, start - QPoint(0, 25 * step), window);
    }
    QTest::touchEvent(window, screen).release(0, start - QPoint(0, 300), window);
    QTRY_VERIFY(scroll->value() > 150);
    // Leaves time for a late click to turn up before the count is taken.
    QTest::qWait(300);
    QCOMPARE(taps.count(), 0);
    QCOMPARE(m_panel->getPageIndex(), 0);
}

void PagePanelTest::shownPanelLooksAsOneBuiltFromScratch_data()
{
    QTest::addColumn<int>("scrolled");
    QTest::addColumn<int>("insertNumber");
    QTest::addColumn<bool>("insertCurrent");
    QTest::addColumn<int>("removeIndex");
    // insertNumber counts from 1 and 0 means no insertion; removeIndex counts from 0 and -1 means
    // no removal. With eight pages, 9 appends and index 7 is the last.
    QTest::newRow("insert at the start") << 0 << 1 << false << -1;
    QTest::newRow("insert in the middle") << 0 << 4 << false << -1;
    QTest::newRow("insert at the end") << 0 << 9 << false << -1;
    QTest::newRow("insert at the end, current") << 0 << 9 << true << -1;
    QTest::newRow("scrolled, insert at the start") << 200 << 1 << false << -1;
    QTest::newRow("scrolled, insert in the middle, current") << 200 << 5 << true << -1;
    QTest::newRow("remove the first") << 0 << 0 << false << 0;
    QTest::newRow("remove in the middle") << 0 << 0 << false << 4;
    QTest::newRow("remove the last") << 0 << 0 << false << 7;
}

// Thumbnails inserted or removed while the panel is shown: the rows, numbers,
// check and pixels are those of a panel filled from scratch with the result.
void PagePanelTest::shownPanelLooksAsOneBuiltFromScratch()
{
    QFETCH(int, scrolled);
    QFETCH(int, insertNumber);
    QFETCH(bool, insertCurrent);
    QFETCH(int, removeIndex);
    QVector<int> hues;
    for (int hue = 1; hue <= 8; ++hue)
        hues << hue;
    int current = 2;

    fill(*m_panel, hues.size());
    m_panel->onPageChanged(current + 1);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    m_panel->list()->verticalScrollBar()->setValue(scrolled);
    QCoreApplication::processEvents();
    if (insertNumber > 0) {
        m_panel->addPage(pagePicture(20), insertNumber, insertCurrent);
        hues.insert(insertNumber - 1, 20);
        // An insertion at or before the current index pushes it down one: place 1 has index 0 <= 2
        // and gives 3, while place 4 has index 3 and leaves 2.
        current = insertCurrent ? insertNumber - 1 : current + (insertNumber - 1 <= current ? 1 : 0);
    }
    if (removeIndex >= 0) {
        // current still counts in the old list here and is adjusted afterwards: removing index 0
        // turns 2 into 1, removing index 4 leaves it.
        m_panel->onRemovePage(removeIndex, current);
        hues.remove(removeIndex);
        current -= removeIndex < current ? 1 : 0;
        m_panel->onPageChanged(current + 1);
    }
    QTest::qWait(20);
    CHECK_INVARIANT(*m_panel);

    ProbedPagePanel fresh;
    for (int i = 0; i < hues.size(); ++i)
        fresh.addPage(pagePicture(hues.at(i)), i + 1, i == current);
    // 300 pixels to the side, past the panel's width of 288, so the two windows do not overlap.
    fresh.move(m_panel->x() + 300, m_panel->y());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // Takes over the scroll value now in force, which need not be the one set earlier. The
    // buttons' geometry depends on it, so the comparison needs equal values.
    fresh.list()->verticalScrollBar()->setValue(m_panel->list()->verticalScrollBar()->value());
    QTest::qWait(20);

    QCOMPARE(m_panel->getPageIndex(), current);
    for (int i = 0; i < hues.size(); ++i) {
        PushButton_6 *button = m_panel->pageButtons.at(i);
        QVERIFY2(shows(button, pageColour(hues.at(i))), qPrintable(QString::number(i)));
        QCOMPARE(button->geometry(), fresh.pageButtons.at(i)->geometry());
    }
    QCOMPARE(m_panel->grab().toImage(), fresh.grab().toImage());
}

TAVLO_TEST_CLASS(PagePanelTest);
#include "tst_PagePanel.moc"
