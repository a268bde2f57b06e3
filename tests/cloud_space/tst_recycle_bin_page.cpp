// The recycle-bin view as the built plug-in shows it, driven by objectName
// against the fake cloud server.
#include "PageFixture.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "CloudPaths.h"
#include "NubraInterface.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QtTest>

using namespace SpaceTestKit;

namespace {

// The objectName the driver finds the view by. The root's curView property takes "recycleBin"
// instead.
const QString binView = QStringLiteral("recycleBinView");

// Accepts null, so a negated check passes both for a hidden item and for one that does not exist.
bool visible(QQuickItem *item)
{
    return item && item->isVisible();
}

// Same form as the recorded listing requests: list path, page size 30, page number.
QString pagePath(int pageNumber)
{
    return QStringLiteral("%1/30/%2").arg(QLatin1String(CloudPaths::recycleList)).arg(pageNumber);
}

} // namespace

// The page is loaded once for the whole class, so each test starts by filling the fake bin and
// leaves the clean-up of view state to resetPage(). Rows are looked up anew on each access,
// because delegates come and go as the list changes.
class RecycleBinPageTests : public PageFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadPage()); }
    void init() { resetSpace(); }
    void cleanup() { resetPage(); }
    void cleanupTestCase() { unloadPage(); }

    void reachedFromTheToolBarAndLeftByTheBackLink()
    {
        m_space->setRecycleBin({});
        QQuickItem *view = m_driver->view(binView);
        QVERIFY(!view->isVisible());
        m_driver->click(PageDriver::item(m_driver->view(QStringLiteral("coursewareView")), "recycleBinButton"));
        QTRY_VERIFY(view->isVisible());
        // The spinner line while page 1 loads, then the empty state.
        QVERIFY(visible(PageDriver::item(view, "loadingLine")));
        QVERIFY(!visible(PageDriver::item(view, "emptyState")));
        QTRY_VERIFY(visible(PageDriver::item(view, "emptyState")));
        QVERIFY(!visible(PageDriver::item(view, "loadingLine")));
        QCOMPARE(PageDriver::item(view, "emptyTitle")->property("text").toString(), QStringLiteral("暂无内容"));
        QCOMPARE(m_space->requests(pagePath(1)).size(), 1);

        // Taken before the click, so the check below sees exactly one more listing, the one caused
        // by going back.
        const int pages = m_space->requests(CloudPaths::page).size();
        m_driver->click(PageDriver::item(view, "backLink"));
        QTRY_COMPARE(m_driver->root()->property("curView").toString(), QStringLiteral("courseware"));
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), pages + 1); // the courseware lists again
    }

    // The four rows sit on both sides of each switch: 0 and 1 days are red and 2 days grey, and
    // the last entry is a folder, which hides its size and has its own icon.
    void rowsShowDaysSizeAndKind()
    {
        QVERIFY(showBin({FakeSpace::recycled("a", 0), FakeSpace::recycled("b", 1), FakeSpace::recycled("c", 2),
                         FakeSpace::recycled("d", 12, 1)}));
        QCOMPARE(cell(0, "rowDays")->property("text").toString(), QStringLiteral("剩余0天"));
        for (int row : {0, 1})
            QCOMPARE(cell(row, "rowDays")->property("color").value<QColor>(), QColor("#E94747"));
        QCOMPARE(cell(2, "rowDays")->property("color").value<QColor>(), QColor("#888888"));
        QCOMPARE(cell(2, "rowSize")->property("text").toString(), QStringLiteral("3.4MB"));
        QVERIFY(cell(2, "rowSize")->isVisible());
        QVERIFY(!cell(3, "rowSize")->isVisible());
        QVERIFY(cell(3, "rowIcon")->property("source").toString().endsWith("qw_icon_1_file@2x.png"));
        QVERIFY(cell(2, "rowIcon")->property("source").toString().endsWith("qw_icon_1_ppt@2x.png"));
    }

    void ticksAndTheBatchBar()
    {
        QVERIFY(showBin({FakeSpace::recycled("a", 5), FakeSpace::recycled("b", 5), FakeSpace::recycled("c", 5)}));
        QQuickItem *view = m_driver->view(binView);
        QQuickItem *tickAll = PageDriver::item(view, "tickAllBox");
        QVERIFY(!tickAll->isVisible());
        // A click on the name selects that row alone, while a click on the check cell further down
        // adds to the selection.
        m_driver->click(cell(1, "rowName"));
        QTRY_VERIFY(ticked(1));
        m_driver->click(cell(1, "rowName")); // stays the only ticked row
        // The expected state already holds before the second click, so a retrying check would pass
        // at once. Settling gives the click time to take effect first.
        settle();
        QVERIFY(ticked(1) && !ticked(0));
        QTRY_COMPARE(view->property("checkedCount").toInt(), 1);
        // One tick shows the tick-all box but not the batch bar; the bar needs two.
        QVERIFY(!visible(PageDriver::item(view, "batchBar")));
        QTRY_VERIFY(tickAll->isVisible());
        // The box has one picture for a partial selection and another, checked below, for all rows
        // ticked.
        QVERIFY(tickAll->property("source").toString().endsWith("inner2@2x.png"));

        m_driver->click(cell(2, "checkCell"));
        QTRY_COMPARE(view->property("checkedCount").toInt(), 2);
        QTRY_VERIFY(visible(PageDriver::item(view, "batchBar")));
        // With two of three rows ticked the click ticks the rest, giving 3; the next click, with
        // all ticked, clears them to 0.
        m_driver->click(tickAll);
        QTRY_COMPARE(view->property("checkedCount").toInt(), 3);
        QVERIFY(tickAll->property("source").toString().endsWith("inner@2x.png"));
        QVERIFY(saveShot(m_page->grabFramebuffer(), QStringLiteral("recycleBin.png")));
        m_driver->click(tickAll);
        QTRY_COMPARE(view->property("checkedCount").toInt(), 0);
        QTRY_VERIFY(!tickAll->isVisible());
        QVERIFY(!visible(PageDriver::item(view, "batchBar")));
    }

    void singleRestoreAndDeleteShowTheServerText()
    {
        QVERIFY(showBin({FakeSpace::recycled("a", 5), FakeSpace::recycled("b", 5), FakeSpace::recycled("c", 5)}));
        m_space->setAnswer(CloudPaths::restore, FakeSpace::reply(QStringLiteral("1"), QStringLiteral("恢复成功")));
        m_driver->click(cell(1, "restoreButton"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("恢复成功"));
        // Waited for, because the view follows the model only after the reply. Row 1 was "b", and
        // the request body must name that id.
        QTRY_COMPARE(rowIds(), (QStringList{"a", "c"}));
        QCOMPARE(QJsonDocument::fromJson(m_space->requests(CloudPaths::restore).first().body).toVariant(),
                 QVariant(QVariantList{"b"}));

        m_space->setAnswer(CloudPaths::permanentDelFiles,
                           FakeSpace::reply(QStringLiteral("0"), QStringLiteral("删除失败")));
        // After the restore, row 0 is still "a". The failed delete must leave it in place, so the
        // same row can be deleted again below.
        QVERIFY(pickDelete(0));
        QTRY_COMPARE(toolTipText(), QStringLiteral("删除失败"));
        QCOMPARE(rowIds(), (QStringList{"a", "c"}));
        // The text differs from the failure's, so the wait below cannot be met by the tooltip
        // still showing from the first attempt.
        m_space->setAnswer(CloudPaths::permanentDelFiles,
                           FakeSpace::reply(QStringLiteral("1"), QStringLiteral("已永久删除")));
        QVERIFY(pickDelete(0));
        QTRY_COMPARE(toolTipText(), QStringLiteral("已永久删除"));
        QTRY_COMPARE(rowIds(), QStringList{"c"});
    }

    void batchButtonsActWithoutText()
    {
        QVERIFY(showBin({FakeSpace::recycled("a", 5), FakeSpace::recycled("b", 5), FakeSpace::recycled("c", 5),
                         FakeSpace::recycled("d", 5)}));
        QQuickItem *view = m_driver->view(binView);
        for (int row : {0, 2})
            m_driver->click(cell(row, "checkCell"));
        QTRY_VERIFY(visible(PageDriver::item(view, "batchRestoreButton")));
        // An item can be visible before the layout has given it its final place, and a click sent
        // then could miss the button.
        settle(); // laid out
        m_driver->click(PageDriver::item(view, "batchRestoreButton"));
        QTRY_COMPARE(rowIds(), (QStringList{"b", "d"}));
        // Read after the rows have gone, when the reply has been handled, so an empty tooltip
        // means the batch showed no message.
        QCOMPARE(toolTipText(), QString());
        // The remaining rows have moved up: "b" and "d" are now rows 0 and 1.
        for (int row : {0, 1})
            m_driver->click(cell(row, "checkCell"));
        QTRY_VERIFY(visible(PageDriver::item(view, "batchDeleteButton")));
        settle();
        m_driver->click(PageDriver::item(view, "batchDeleteButton"));
        QTRY_VERIFY(rowIds().isEmpty());
        QCOMPARE(QJsonDocument::fromJson(m_space->requests(CloudPaths::permanentDelFiles).first().body).toVariant(),
                 QVariant(QVariantList{"b", "d"}));
        QCOMPARE(toolTipText(), QString());
        // Deleting the last rows brings up the empty state, just as an empty listing does.
        QTRY_VERIFY(visible(PageDriver::item(view, "emptyState")));
    }

    // 40 entries fill one page of 30 and a second of 10. Reaching the end must load the second
    // page, and ask for it only once.
    void scrollingToTheEndAsksTheNextPage()
    {
        QVariantList entries;
        for (int i = 0; i < 40; ++i)
            entries.append(FakeSpace::recycled(QStringLiteral("e%1").arg(i), 9));
        QVERIFY(showBin(entries.mid(0, 40), 30));
        QQuickItem *list = PageDriver::item(m_driver->view(binView), "recycleRows");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(list->property("count").toInt(), 40);
        QCOMPARE(m_space->requests(pagePath(2)).size(), 1);
    }

private:
    // Shows the recycle binView holding these entries; false when the rows (the
    // first `shown`, all by default) do not show.
    bool showBin(const QVariantList &entries, int shown = -1)
    {
        // The entries must be in place before the view is switched, because showing the view is
        // what sends the listing request.
        m_space->setRecycleBin(entries);
        m_driver->root()->setProperty("curView", QStringLiteral("recycleBin"));
        settle();
        // Besides the count, the wait below needs a visible delegate for the last row or for row
        // 7, whichever comes first: 3 rows wait for row 2, 30 rows for row 7. With no rows it
        // would look for row -1 and fail, so an empty bin has to be shown without this helper.
        const int rows = shown < 0 ? entries.size() : shown;
        QQuickItem *list = PageDriver::item(m_driver->view(binView), "recycleRows");
        // Rows below the list's end have no delegate yet.
        return QTest::qWaitFor([&] { return list->property("count").toInt() == rows && row(qMin(rows, 8) - 1); });
    }

    // Finds the delegate by objectName, since the order of a list's child items need not be the
    // row order. Gives null when the row has no visible delegate, such as one far below the
    // visible part.
    QQuickItem *row(int index) const
    {
        QQuickItem *list = PageDriver::item(m_driver->view(binView), "recycleRows");
        const QList<QQuickItem *> rows = list->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *candidate : rows) {
            if (candidate->objectName() == QStringLiteral("recycleRow_%1").arg(index) && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

    QQuickItem *cell(int index, const char *name) const { return PageDriver::item(row(index), QLatin1String(name)); }

    // Reads the tick from the model item behind the delegate, not from the picture. The row must
    // be on show, as the delegate is not checked for null.
    bool ticked(int index) const
    {
        return row(index)->property("item").value<QObject *>()->property("checked").toBool();
    }

    // Stops at the first index without a visible delegate, so it gives the full list only while
    // all rows fit in the view.
    QStringList rowIds() const
    {
        QStringList ids;
        for (int i = 0; row(i); ++i)
            ids.append(row(i)->property("item").value<QObject *>()->property("id").toString());
        return ids;
    }

    // Opens the row's menu and clicks its delete entry; false when the menu does not open in time.
    bool pickDelete(int index)
    {
        QQuickItem *more = cell(index, "moreButton");
        m_driver->click(more);
        // The menu is reached through the button's object tree, but its entries are drawn in the
        // window's popup layer, so the entry is looked up from the window's content item instead.
        QObject *menu = more->findChild<QObject *>("recycleMenu");
        const auto entry = [&] {
            return PageDriver::item(m_page->quickWindow()->contentItem(), QStringLiteral("permanentDeleteItem"));
        };
        // The entry is looked up again on each poll, as it may not exist until the menu has
        // opened.
        if (!QTest::qWaitFor([&] { return menu->property("opened").toBool() && visible(entry()); }))
            return false;
        m_driver->click(entry());
        return true;
    }
};

TAVLO_TEST_CLASS(RecycleBinPageTests);

#include "tst_recycle_bin_page.moc"
