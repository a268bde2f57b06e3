// The row menus of the lists as the built plug-in shows them: each entry
// reads its label, in order, one entry height apart.
#include "PageFixture.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "NubraInterface.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

using namespace SpaceTestKit;

namespace {

const QString courseware = QStringLiteral("coursewareView");
const QString plans = QStringLiteral("teachingPlanView");
const QString recycleBin = QStringLiteral("recycleBinView");

// The text items shown below `item`, top to bottom.
QList<QQuickItem *> shownTexts(QQuickItem *item)
{
    QList<QQuickItem *> texts;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        // Skipping a hidden item skips everything below it, so a hidden menu entry adds no label.
        if (!child->isVisible())
            continue;
        // The class has no public header to cast to, so its name is compared. Only an exact match
        // counts, not a derived type.
        if (qstrcmp(child->metaObject()->className(), "QQuickText") == 0)
            texts.append(child);
        texts.append(shownTexts(child));
    }
    // The recursion yields tree order, and the texts have different parents, so they are compared
    // by scene position. The stable sort keeps tree order for texts at the same height.
    std::stable_sort(texts.begin(), texts.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return texts;
}

// The centre is compared rather than the top, so texts of different height still measure one entry
// apart.
qreal centreY(QQuickItem *item)
{
    return item->mapToScene(QPointF(0, item->height() / 2)).y();
}

} // namespace

// openMenu() records the menu and its button, the test measures both, and cleanup() closes the
// menu before the page is reset for the next data row.
class RowMenuPageTests : public PageFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadPage()); }
    void init() { resetSpace(); }
    void cleanup()
    {
        if (m_menu)
            QMetaObject::invokeMethod(m_menu, "close");
        // Closing may take a moment, so the page is reset only once the menu is really gone. The
        // null check lets tests that never found a menu pass through.
        QTRY_VERIFY(!m_menu || !m_menu->property("visible").toBool());
        m_menu = nullptr;
        resetPage();
    }
    void cleanupTestCase() { unloadPage(); }

    void everyEntryReadsItsLabel_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("labels");
        // A file can be copied and a folder cannot, so the folder menu lacks the third entry and
        // the delete entry moves up one place.
        const QStringList fileEntries{"重命名", "移动到", "新建副本", "删除"};
        const QStringList folderEntries{"重命名", "移动到", "删除"};
        QTest::newRow("courseware file") << courseware << false << fileEntries;
        QTest::newRow("courseware folder") << courseware << true << folderEntries;
        QTest::newRow("teaching-plan file") << plans << false << fileEntries;
        QTest::newRow("teaching-plan folder") << plans << true << folderEntries;
        QTest::newRow("recycle bin") << recycleBin << false << QStringList{"永久删除"};
    }

    void everyEntryReadsItsLabel()
    {
        QFETCH(QString, view);
        QFETCH(bool, folder);
        QFETCH(QStringList, labels);
        QVERIFY(openMenu(view, folder));
        // The menu itself is not an item; its content item is the root of what it shows.
        const QList<QQuickItem *> texts = shownTexts(m_menu->property("contentItem").value<QQuickItem *>());
        QStringList shown;
        for (QQuickItem *text : texts)
            shown << text->property("text").toString();
        QCOMPARE(shown, labels);
        // One entry height apart: no hidden entry keeps its place.
        const qreal entryHeight = m_driver->call(m_driver->root(), "vw", 38).toReal();
        for (int i = 1; i < texts.size(); ++i)
            QCOMPARE(centreY(texts.at(i)) - centreY(texts.at(i - 1)), entryHeight);
        // A label can hold the right text and still have no size, in which case nothing would be
        // seen.
        for (QQuickItem *text : texts)
            QVERIFY2(text->width() > 0 && text->height() > 0, qPrintable(text->property("text").toString()));

        // Just below its button, and whole inside the page though the button
        // sits near the page's right edge.
        auto *background = m_menu->property("background").value<QQuickItem *>();
        // The background item stands for the menu's outline. Both rectangles are in scene
        // coordinates, so they can be compared with each other and with the page, which starts at
        // 0,0.
        const QRectF menu(background->mapToScene(QPointF()), background->size());
        const QRectF button(m_more->mapToScene(QPointF()), m_more->size());
        QVERIFY2(QRectF(QPointF(), QSizeF(m_page->size())).contains(menu),
                 qPrintable(QStringLiteral("menu at %1,%2 %3 x %4 in a page %5 wide")
                                .arg(menu.x())
                                .arg(menu.y())
                                .arg(menu.width())
                                .arg(menu.height())
                                .arg(m_page->width())));
        QCOMPARE(menu.top(), button.bottom());
        // Asks only that the two overlap sideways, so the menu may shift left to stay inside the
        // page.
        QVERIFY(menu.left() < button.right() && menu.right() > button.left());

        if (view == courseware && !folder) {
            QImage shot = m_page->grabFramebuffer();
            QVERIFY(saveShot(shot, QStringLiteral("row-menu.png")));
        }
    }

private:
    // Opens the menu of a file or folder row of the view; false when it
    // does not open.
    bool openMenu(const QString &view, bool folder)
    {
        // The folder comes first and the file second, which is why the row index further down is 0
        // for a folder and 1 for a file.
        const QVariantList rows{FakeSpace::row("f0", "单元一", 1, 0, QString()), FakeSpace::row("r1", "第一课")};
        QQuickItem *more = nullptr;
        if (view == recycleBin) {
            m_space->setRecycleBin({FakeSpace::recycled("b0", 5)});
            m_driver->root()->setProperty("curView", QStringLiteral("recycleBin"));
            settle();
            QQuickItem *list = PageDriver::item(m_driver->view(view), "recycleRows");
            QQuickItem *row = nullptr;
            // The row's delegate appears only after the listing reply, so the search is repeated
            // until it is there or the wait runs out.
            const bool shown = QTest::qWaitFor([&] {
                const QList<QQuickItem *> delegates = list->property("contentItem").value<QQuickItem *>()->childItems();
                for (QQuickItem *candidate : delegates) {
                    if (candidate->objectName() == QLatin1String("recycleRow_0") && candidate->isVisible())
                        row = candidate;
                }
                return row != nullptr;
            });
            if (!shown)
                return false;
            more = PageDriver::item(row, "moreButton");
        } else {
            if (view == plans)
                m_driver->root()->setProperty("curView", QStringLiteral("teachingPlan"));
            if (!listRoot(view, rows))
                return false;
            more = m_driver->inRow(view, folder ? 0 : 1, QStringLiteral("moreButton"));
        }
        if (!more)
            return false;
        // Both are stored before the click, so cleanup() can close the menu even when the wait for
        // it to open fails.
        m_more = more;
        m_menu = more->findChild<QObject *>(view == recycleBin ? "recycleMenu" : "rowMenu");
        if (!m_menu)
            return false;
        m_driver->click(more);
        return QTest::qWaitFor([&] { return m_menu->property("opened").toBool(); });
    }

    // Set from openMenu() until cleanup(). It is not owned here: the menu belongs to its button's
    // object tree.
    QObject *m_menu = nullptr;
    QQuickItem *m_more = nullptr;
};

TAVLO_TEST_CLASS(RowMenuPageTests);

#include "tst_row_menus.moc"
