// The page panel members that the board and the nested board share, linked
// without the board (the host of tst_widgetkit_host.cpp): a panel that counts
// pages from 0 and removes the page that was current a moment before, as the
// nested board's does.
#include "widgets/kit/PagePanelBase.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/ThumbnailList.h"

#include "TestRegistry.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

namespace {

class ZeroBasedPagePanel : public PagePanelBase
{
public:
    // The list is a child of the panel, so Qt deletes the two together and the raw pointer needs
    // no cleanup here.
    ZeroBasedPagePanel()
    {
        auto *list = new ThumbnailList(this);
        list->setGeometry(0, 0, 200, 400);
        prepareList(list);
    }

    void addPage()
    {
        const int index = pageButtons.size();
        auto *button = new PushButton_6(QPixmap(), index);
        // The button goes into pageButtons before it is checked, because onPageToggled looks its
        // index up there and a lookup before the insertion would give -1.
        insertThumbnail(index, button, QSize(120, 60));
        curPageIndex = index;
        button->setChecked(true);
    }

    // Drops the thumbnail, renumbers the pages behind it and reports the result. A button that is
    // not in pageButtons gives index -1 and ends the call with nothing changed or emitted.
    void deletePage(PushButton_6 *button) override
    {
        const int index = pageButtons.indexOf(button);
        if (index < 0 || !takeThumbnail(index))
            return;
        // takeThumbnail has already closed the gap, so the page that followed now sits at index.
        // Pages before it keep their numbers.
        for (int i = index; i < pageButtons.size(); ++i)
            pageButtons.at(i)->mSetIndex(i);
        // Read again because the removal shifts later pages: with page 1 of three removed while
        // page 2 is current, the current index drops from 2 to 1.
        curPageIndex = getPageIndex();
        // The first argument is the 0-based index of the removed page, the second the 1-based
        // number of the page now shown.
        emit removePage(index, curPageIndex + 1);
    }

    QListWidget *list() const { return m_list; }
    QVector<PushButton_6 *> const &buttons() const { return pageButtons; }

protected:
    // Switching pages unchecks one button and checks another. Ignoring the unchecked one keeps it
    // at one togglePageChanged per switch, which the signal counts below depend on.
    void onPageToggled(PushButton_6 *button, bool checked) override
    {
        if (!checked)
            return;
        curPageIndex = pageButtons.indexOf(button);
        emit togglePageChanged(curPageIndex);
    }
};

} // namespace

class PagePanelBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void crossOfTheCurrentPageSwitchesFirst_data();
    void crossOfTheCurrentPageSwitchesFirst();
    void theOnlyPageStays();
    void neighboursAndPositions();
    void clearPageRemovesAllButTheLast();
    void hideReportsItself();
};

// Crossing page 1 of three first switches to page 2, then removes 1. The page shown slides to
// index 1, so removePage carries 1 and 2. The last page has no successor, so the switch goes back
// to 1 instead.
void PagePanelBaseTest::crossOfTheCurrentPageSwitchesFirst_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("middle of three") << 1 << QStringList({"page 2", "remove 1, show 2"});
    QTest::newRow("last of three") << 2 << QStringList({"page 1", "remove 2, show 2"});
    QTest::newRow("first of three") << 0 << QStringList({"page 1", "remove 0, show 1"});
}

void PagePanelBaseTest::crossOfTheCurrentPageSwitchesFirst()
{
    QFETCH(int, current);
    QFETCH(QStringList, reported);
    ZeroBasedPagePanel panel;
    for (int i = 0; i < 3; ++i)
        panel.addPage();
    panel.setPageChecked(current);
    QStringList log;
    // Both signals write to one log, so the comparison also covers their order, which two separate
    // spies would not show.
    connect(&panel, &PagePanelBase::togglePageChanged, this,
            [&](int page) { log << QStringLiteral("page %1").arg(page); });
    connect(&panel, &PagePanelBase::removePage, this,
            [&](int deleted, int shown) { log << QStringLiteral("remove %1, show %2").arg(deleted).arg(shown); });

    PushButton_6 *crossed = panel.buttons().at(current);
    emit crossed->deleteItem();
    QCOMPARE(log, reported);
    QCOMPARE(panel.getPageSize(), 2);
    QCOMPARE(panel.list()->count(), 2);
    QVERIFY(!panel.buttons().contains(crossed));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(panel.buttons().at(i)->pageNumber(), i);
        QCOMPARE(panel.list()->itemWidget(panel.list()->item(i)), panel.buttons().at(i));
    }
    // The button left the panel while its own signal was being emitted. The pointer taken here
    // needs it to be still alive, and QTRY_VERIFY then runs the event loop until it is destroyed.
    QPointer<PushButton_6> gone = crossed;
    QTRY_VERIFY(gone.isNull());
}

// With no other page to switch to, the cross has no effect: no removePage is emitted and index 0
// stays current.
void PagePanelBaseTest::theOnlyPageStays()
{
    ZeroBasedPagePanel panel;
    panel.addPage();
    QSignalSpy removals(&panel, &PagePanelBase::removePage);
    emit panel.buttons().at(0)->deleteItem();
    QCOMPARE(removals.count(), 0);
    QCOMPARE(panel.getPageSize(), 1);
    QCOMPARE(panel.getPageIndex(), 0);
}

// On an empty panel the index is -1 and both steps must be harmless. With three pages, lastPage
// goes one page back, not to the end: 2, 1, 0, then it stops.
void PagePanelBaseTest::neighboursAndPositions()
{
    ZeroBasedPagePanel panel;
    QCOMPARE(panel.getPageIndex(), -1);
    panel.lastPage();
    panel.nextPage();
    for (int i = 0; i < 3; ++i)
        panel.addPage();
    QSignalSpy taps(&panel, &PagePanelBase::togglePageChanged);
    QCOMPARE(panel.getPageIndex(), 2);
    panel.nextPage(); // already the last
    // Valid indexes are 0 to 2, so 3 and -1 lie just outside on either side and must leave the
    // current page alone.
    panel.setPageChecked(3);
    panel.setPageChecked(-1);
    QCOMPARE(taps.count(), 0);
    panel.lastPage();
    panel.lastPage();
    panel.lastPage(); // already the first
    QCOMPARE(taps.count(), 2);
    QCOMPARE(taps.at(1).at(0).toInt(), 0);
    panel.nextPage();
    QCOMPARE(taps.count(), 3);
    QCOMPARE(panel.getPageIndex(), 1);
    QCOMPARE(panel.buttons().at(0)->isChecked(), false);
}

// Keeping the only page is a rule on the path from deleteItem, not one in this panel's deletePage,
// so clearing four pages gives four removals and leaves an empty panel.
void PagePanelBaseTest::clearPageRemovesAllButTheLast()
{
    ZeroBasedPagePanel panel;
    for (int i = 0; i < 4; ++i)
        panel.addPage();
    QSignalSpy removals(&panel, &PagePanelBase::removePage);
    panel.clearPage();
    // Each thumbnail in list order; this panel's deletePage takes every one.
    QCOMPARE(removals.count(), 4);
    QCOMPARE(panel.getPageSize(), 0);
    QCOMPARE(panel.list()->count(), 0);
}

void PagePanelBaseTest::hideReportsItself()
{
    ZeroBasedPagePanel panel;
    QSignalSpy hides(&panel, &PagePanelBase::panelHide);
    panel.show();
    QVERIFY(panel.isVisible());
    panel.hide();
    QVERIFY(!panel.isVisible());
    QCOMPARE(hides.count(), 1);
    // QWidget::hide is not virtual, so this call goes past a hide declared in the panel's classes.
    // The panel is hidden already, and the count has to stay at 1.
    static_cast<QWidget &>(panel).hide();
    QCOMPARE(hides.count(), 1);
}

TAVLO_TEST_CLASS(PagePanelBaseTest);
#include "tst_page_panel_base.moc"
