// The cloud-space page as the built plug-in shows it: the root, its QML views,
// the row menu, the delete dialog and the tool tip, driven by objectName
// against the fake cloud server.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "PageDriver.h"
#include "SpaceTestKit.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"

#include "CloudPaths.h"
#include "NubraInterface.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace SpaceTestKit;
using TestSupport::RecordedRequest;

namespace {

// These name the views for PageDriver. The root's curView property uses other words, "courseware"
// and "teachingPlan", so the two sets are not interchangeable.
const QString courseware = QStringLiteral("coursewareView");
const QString plans = QStringLiteral("teachingPlanView");

QString pluginPath()
{
    return TestSupport::binaryDir() + QStringLiteral("/libNubra.so");
}

// Gives an empty string both for a missing key and for a key without a value. Tests that care
// about the difference also ask hasQueryItem().
QString query(const RecordedRequest &request, const char *key)
{
    return request.query.queryItemValue(QLatin1String(key));
}

} // namespace

// Lists a view's root and stops the test when the rows do not show.
#define LIST_ROOT(view, rows)                                                                                          \
    do {                                                                                                               \
        listRoot(view, rows);                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// All tests drive one page, loaded once from the plug-in, because its root object exists once per
// process. The fake space is new for each test, and cleanup() brings token, view and folder back,
// so a test that changes other page state has to restore it itself. Most tests list rows through
// LIST_ROOT, act by mouse, keyboard or manager call, and then look at the requests and the items
// shown.
class PageTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // In place before the plug-in is loaded, so that requests made while the page starts up
        // find a handler.
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        // The loader may go out of scope: its destructor does not unload the library, and the page
        // lives on.
        QPluginLoader loader(pluginPath());
        // Null when the library did not load or its root is of another type; the loader's error
        // string is then the failure message.
        m_page = qobject_cast<NubraInterface *>(loader.instance());
        QVERIFY2(m_page, qPrintable(loader.errorString()));
        m_driver = std::make_unique<PageDriver>(m_page);
        // screenshotOfTheCoursewarePage() compares the picture with exactly this size.
        m_page->resize(1600, 900);
        m_page->show();
        // Mouse and keyboard events need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        QVERIFY(m_driver->root());
    }

    // Assigning straight away would build the new fake before destroying the old one, and the old
    // destructor would run with the new handler already in place. Hence the explicit reset, after
    // the traffic has settled.
    void init()
    {
        settle();
        m_space.reset(); // its handler goes before the next one comes
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
    }

    // Runs after failed tests too, so the next one finds a token, the courseware view and both
    // managers at their root folder, whatever happened before.
    void cleanup()
    {
        m_page->rootContext()
            ->contextProperty(QStringLiteral("$global"))
            .value<QObject *>()
            ->setProperty("token", QStringLiteral("page-token"));
        m_driver->root()->setProperty("curView", QStringLiteral("courseware"));
        // Both managers go back to folder "0", since a test may have opened folders in either
        // view.
        for (const QString &view : {courseware, plans})
            QMetaObject::invokeMethod(m_driver->manager(view), "multiBackPath", Q_ARG(QString, QStringLiteral("0")));
        settle();
    }

    // The driver was built around the page, so it goes first. The page is owned here through a raw
    // pointer and is deleted by hand.
    void cleanupTestCase()
    {
        m_driver.reset();
        delete m_page; // before the application goes
        settle();
    }

    // A second loader for the same library hands out the same root object, so a shell that loads
    // the plug-in twice still has one page. The meta-cast by identifier is what a qobject_cast to
    // the interface relies on.
    void rootIsOnePerProcessAndCastByItsIdentifier()
    {
        QPluginLoader again(pluginPath());
        QCOMPARE(again.instance(), static_cast<QObject *>(m_page));
        QVERIFY(again.instance()->qt_metacast("NubraInterface_IID"));
        QCOMPARE(QString::fromLatin1(again.instance()->metaObject()->className()), QStringLiteral("Nubra"));
    }

    void everyPictureThePageNamesLoads()
    {
        QStringList pictures;
        const QRegularExpression named(QStringLiteral("qrc:(/Nubra/images/[\\w@]+\\.png)"));
        const QStringList pages = QDir(QStringLiteral(":/Nubra/qml")).entryList({QStringLiteral("*.qml")});
        // Guards against an empty resource directory, with which the loop would check nothing and
        // still pass.
        QVERIFY(pages.contains(QStringLiteral("main.qml")));
        for (const QString &page : pages) {
            QFile file(QStringLiteral(":/Nubra/qml/") + page);
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto matches = named.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext())
                pictures << QLatin1Char(':') + matches.next().captured(1);
        }
        // A pattern that no longer fits the QML would find few or no pictures; this bound turns
        // that into a failure.
        QVERIFY(pictures.size() > 10);
        // QImage is null when the file is absent as well as when it cannot be decoded.
        for (const QString &picture : qAsConst(pictures))
            QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
    }

    // Setting a token lists the courseware again even when the value is the same, so the two calls
    // give two requests. The empty token still emits tokenChanged, the third signal, but asks the
    // server for nothing.
    void tokenListsTheCourseware()
    {
        QObject *global = m_page->rootContext()->contextProperty(QStringLiteral("$global")).value<QObject *>();
        // The object is known here as a plain QObject, so the signal is named by its string form.
        QSignalSpy tokenChanged(global, SIGNAL(tokenChanged()));
        m_page->setToken(QStringLiteral("t"));
        settle();
        m_page->setToken(QStringLiteral("t"));
        settle();
        const QList<RecordedRequest> pages = m_space->requests(CloudPaths::page);
        QCOMPARE(pages.size(), 2);
        for (const RecordedRequest &page : pages) {
            QCOMPARE(page.header("token"), QByteArray("t"));
            QCOMPARE(query(page, "pageIndex"), QStringLiteral("1"));
            QCOMPARE(query(page, "pageSize"), QStringLiteral("30"));
            QCOMPARE(query(page, "parentId"), QStringLiteral("0"));
            QCOMPARE(query(page, "resourceType"), QStringLiteral("3"));
            // Both parameters have to be sent, though without a value; query() alone would also
            // accept their absence.
            QVERIFY(page.query.hasQueryItem("search") && query(page, "search").isEmpty());
            QVERIFY(page.query.hasQueryItem("isFolder") && query(page, "isFolder").isEmpty());
        }
        m_page->setToken(QString());
        settle();
        QCOMPARE(tokenChanged.count(), 3);
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 2);
    }

    // The first comparison expects a screen 1920 wide, which gives the ratio 1. With 1280/1920 =
    // 0.667, vw(20) gives 13.333, while vw(1) would give 0.667 and is raised to 1.
    void sizesFollowTheScreenWidthButNeverGoBelowOnePixel()
    {
        QQuickItem *root = m_driver->root();
        QCOMPARE(root->property("ratio").toReal(), 1920.0 / 1920);
        root->setProperty("ratio", 1280.0 / 1920);
        QVERIFY(qAbs(m_driver->call(root, "vw", 20).toReal() - 13.333) < 0.01);
        QCOMPARE(m_driver->call(root, "vw", 1).toReal(), 1.0);
        // cleanup() does not touch the ratio, and later tests use the same page.
        root->setProperty("ratio", 1.0);
    }

    void expiredLoginReachesTheShellOnceAndShowsItsCode()
    {
        // The listing is answered with state 106 instead of rows, which the page has to pass on as
        // loginOverdue.
        m_space->setAnswer(CloudPaths::page, FakeSpace::reply(QStringLiteral("106"), QStringLiteral("登录已过期")));
        QThread *guiThread = QThread::currentThread();
        int onGuiThread = 0;
        QSignalSpy overdue(m_page, SIGNAL(loginOverdue()));
        QVERIFY(overdue.isValid());
        // A direct connection runs the lambda on the thread that emits. With an automatic one, an
        // emission from another thread would be queued to this object's thread and the comparison
        // would hold regardless.
        QVERIFY(connect(
            m_page, &NubraInterface::loginOverdue, this, [&] { onGuiThread += QThread::currentThread() == guiThread; },
            Qt::DirectConnection));
        // One listing, so one loginOverdue signal is expected.
        QMetaObject::invokeMethod(m_driver->manager(courseware), "reSearch");
        settle();
        QCOMPARE(overdue.count(), 1);
        QCOMPARE(onGuiThread, 1);
        QWindow *tipWindow = m_driver->window(m_driver->root(), QStringLiteral("commonToolTip"));
        QVERIFY(tipWindow->isVisible());
        QCOMPARE(PageDriver::item(tipWindow, "toolTipText")->property("text").toString(), QStringLiteral("登录已过期"));
        // The lambda refers to local variables while its context object outlives this function, so
        // the connection must not stay.
        disconnect(m_page, &NubraInterface::loginOverdue, this, nullptr);
    }

    // Each switch by tab sends one listing request for the view that comes up: resourceType 8 for
    // the plans, then 3 for the courseware, two in all.
    void tabsSwitchViewsAndEachListsAgain()
    {
        // Each trail starts with its view's root.
        for (const auto &[view, root] : {std::make_pair(courseware, QStringLiteral("我的课件")),
                                         std::make_pair(plans, QStringLiteral("我的教案"))})
            QCOMPARE(PageDriver::item(m_driver->view(view), "trailEntry_0")->property("text").toString(), root);
        m_driver->click(PageDriver::item(m_driver->view(courseware), "tab_teachingPlan"));
        QTRY_VERIFY(m_driver->view(plans)->isVisible());
        QVERIFY(!m_driver->view(courseware)->isVisible());
        // The view turns visible before its listing is necessarily through, so the requests are
        // read after settling.
        settle();
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "resourceType"), QStringLiteral("8"));

        m_driver->click(PageDriver::item(m_driver->view(plans), "tab_courseware"));
        QTRY_VERIFY(m_driver->view(courseware)->isVisible());
        settle();
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 2);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "resourceType"), QStringLiteral("3"));
    }

    // One checked row leaves the normal tool bar; from the second on, the batch buttons take its
    // place. The test goes from 0 to 1 to 2 checked rows and back to 0, and neither closing the
    // dialog nor cancelling the batch may send a delete.
    void batchButtonsFollowTheCheckedRows()
    {
        LIST_ROOT(courseware, sampleRows());
        QVERIFY(toolBarShows(courseware, "importButton"));
        // A click on the row outside its name and buttons checks it.
        m_driver->click(m_driver->inRow(courseware, 3, QStringLiteral("rowTime")));
        QTRY_VERIFY(checked(courseware, 3));
        QVERIFY(!checked(courseware, 1));
        QTRY_COMPARE(m_driver->view(courseware)->property("checkedCount").toInt(), 1);
        QVERIFY(toolBarShows(courseware, "importButton"));
        QVERIFY(!toolBarShows(courseware, "batchCancelButton"));

        // The check box of an unchecked row is waited for under the pointer, because it can be
        // clicked only once it shows.
        m_driver->hover(m_driver->row(courseware, 1));
        QTRY_VERIFY(shown(courseware, 1, "rowCheckBox"));
        m_driver->click(m_driver->inRow(courseware, 1, QStringLiteral("rowCheckBox")));
        QTRY_COMPARE(m_driver->view(courseware)->property("checkedCount").toInt(), 2);
        // The check box adds to the selection, so row 3 stays checked beside row 1.
        QVERIFY(checked(courseware, 3));
        QVERIFY(!toolBarShows(courseware, "importButton"));
        for (const char *button : {"batchCancelButton", "batchMoveButton", "batchDeleteButton"})
            QVERIFY2(toolBarShows(courseware, button), button);

        m_driver->click(PageDriver::item(m_driver->view(courseware), "batchDeleteButton"));
        QWindow *dialog = deleteDialog(courseware);
        QTRY_VERIFY(dialog->isVisible());
        // The number in the text is the count of checked rows, here rows 3 and 1.
        QCOMPARE(PageDriver::item(dialog, "deleteTip")->property("text").toString(), QStringLiteral("这2个课件"));
        m_driver->click(PageDriver::item(dialog, "closeArea"));
        QTRY_VERIFY(!dialog->isVisible());
        settle(); // the page takes input again once the modal dialog's hiding is through

        m_driver->click(PageDriver::item(m_driver->view(courseware), "batchCancelButton"));
        QTRY_COMPARE(m_driver->view(courseware)->property("checkedCount").toInt(), 0);
        QVERIFY(toolBarShows(courseware, "importButton"));
        settle();
        QCOMPARE(m_space->requests(CloudPaths::delPlatformResources).size(), 0);
    }

    // The box is hidden while nothing is checked. One row of five makes it partially checked, a
    // click then checks all five, and a second click clears them and hides the box again.
    void selectAllBoxShowsAndSetsTheSelection()
    {
        LIST_ROOT(courseware, sampleRows());
        QQuickItem *box = PageDriver::item(m_driver->view(courseware), "selectAllBox");
        QVERIFY(!box->isVisible());
        // Goes through the manager, so the box has to follow the model and not just mouse input.
        QMetaObject::invokeMethod(m_driver->manager(courseware), "multiCheckFile", Q_ARG(int, 2));
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->property("checkState").toInt(), int(Qt::PartiallyChecked));
        m_driver->click(box);
        QTRY_COMPARE(box->property("checkState").toInt(), int(Qt::Checked));
        for (int i = 0; i < 5; ++i)
            QVERIFY(checked(courseware, i));
        m_driver->click(box);
        QTRY_VERIFY(!box->isVisible());
        QVERIFY(!checked(courseware, 2));
    }

    // Relies on the order of sampleRows(): row 0 is a folder, 2 a pending file and 3 an ordinary
    // file. A pending file offers accept and reject in place of the other three buttons, and
    // accepting swaps them.
    void rowActionsByKind()
    {
        LIST_ROOT(courseware, sampleRows());
        // folder, file, pending shared file
        QVERIFY(!shown(courseware, 0, "downloadButton"));
        QVERIFY(shown(courseware, 0, "shareButton") && shown(courseware, 0, "moreButton"));
        QVERIFY(shown(courseware, 3, "downloadButton") && shown(courseware, 3, "shareButton"));
        QVERIFY(!shown(courseware, 3, "acceptButton"));
        QVERIFY(shown(courseware, 2, "acceptButton") && shown(courseware, 2, "rejectButton"));
        for (const char *name : {"downloadButton", "shareButton", "moreButton"})
            QVERIFY2(!shown(courseware, 2, name), name);
        // A folder shows no size at all, not a zero.
        QCOMPARE(m_driver->inRow(courseware, 0, QStringLiteral("rowSize"))->property("text").toString(), QString());

        m_driver->click(m_driver->inRow(courseware, 2, QStringLiteral("acceptButton")));
        // The buttons change after the server's reply, hence the polling.
        QTRY_VERIFY(shown(courseware, 2, "downloadButton"));
        QVERIFY(!shown(courseware, 2, "acceptButton"));
        QCOMPARE(m_space->requests(CloudPaths::updateResourceType).size(), 1);
    }

    void folderNameOpensTheFolderAndFileNameDoesNot()
    {
        LIST_ROOT(courseware, sampleRows());
        m_space->setFolder(QStringLiteral("r0"), 2, QStringLiteral("inner"));
        // Counted after LIST_ROOT, whose own listing must not be mistaken for the click's.
        const int pages = m_space->requests(CloudPaths::page).size();
        m_driver->click(m_driver->inRow(courseware, 3, QStringLiteral("rowName")));
        settle();
        // Clicking a file's name asks for no listing; the settling before gives a wrong request
        // time to appear.
        QCOMPARE(m_space->requests(CloudPaths::page).size(), pages);
        m_driver->click(m_driver->inRow(courseware, 0, QStringLiteral("rowName")));
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), pages + 1);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "parentId"), QStringLiteral("r0"));
        // setFolder() made two rows from the prefix "inner", so index 1 reads "inner1".
        QTRY_COMPARE(rowId(courseware, 1), QStringLiteral("inner1"));
        QQuickItem *trail = PageDriver::item(m_driver->view(courseware), "breadcrumb");
        // The separator is part of the entry's text; the name is that of the folder row r0.
        QTRY_COMPARE(PageDriver::item(trail, "trailEntry_1")->property("text").toString(), QStringLiteral(" / 单元一"));
    }

    // Escape is not a cancel here: it sends the typed name just as a commit does, and the row
    // shows it after the reply.
    void escapeCommitsTheRename()
    {
        LIST_ROOT(courseware, sampleRows());
        // Typing needs the page's window active (a dialog shown before may
        // have taken the activation).
        m_page->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isActiveWindow(), 15000);
        pickFromRowMenu(courseware, 3, "renameItem");
        QQuickItem *field = nullptr;
        // Looked up anew on each try, since the editor may not be there yet right after the menu
        // closes.
        QTRY_VERIFY((field = PageDriver::item(m_page->quickWindow()->contentItem(), "renameField")) &&
                    field->isVisible());
        QTRY_VERIFY(field->hasActiveFocus());
        // The whole old name is selected, so the typed text replaces it and is not appended.
        QCOMPARE(field->property("selectedText").toString(), QStringLiteral("第二课"));
        QTest::keyClicks(m_page, QStringLiteral("abc"));
        QTest::keyClick(m_page, Qt::Key_Escape);
        QTRY_COMPARE(m_space->requests(CloudPaths::updateResourceName).size(), 1);
        // simplified() folds the line breaks and indentation of the JSON text into single blanks,
        // which gives the one-line form compared here.
        QCOMPARE(m_space->requests(CloudPaths::updateResourceName).first().body.simplified(),
                 QByteArray(R"({ "id": "r3", "resourceName": "abc" })"));
        QTRY_COMPARE(m_driver->inRow(courseware, 3, QStringLiteral("rowName"))->property("text").toString(),
                     QStringLiteral("abc"));
    }

    // Typing writes the manager's searchText but sends nothing. Return sends one listing with the
    // text, and the clear button empties it and sends another, hence pages + 1 and pages + 2.
    void searchFieldWritesTheTextAndListsOnReturnOrClear()
    {
        LIST_ROOT(courseware, sampleRows());
        QObject *manager = m_driver->manager(courseware);
        m_page->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isActiveWindow(), 15000);
        // The click gives the field the keyboard focus that keyClicks() on the window depends on.
        m_driver->click(PageDriver::item(m_driver->view(courseware), "searchField"));
        const int pages = m_space->requests(CloudPaths::page).size();
        QTest::keyClicks(m_page, QStringLiteral("lesson"));
        QTRY_COMPARE(manager->property("searchText").toString(), QStringLiteral("lesson"));
        settle();
        QCOMPARE(m_space->requests(CloudPaths::page).size(), pages); // edits alone ask nothing
        QTest::keyClick(m_page, Qt::Key_Return);
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), pages + 1);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "search"), QStringLiteral("lesson"));

        QQuickItem *clear = PageDriver::item(m_driver->view(courseware), "searchClear");
        QVERIFY(clear->isVisible());
        m_driver->click(clear);
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), pages + 2);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "search"), QString());
        QCOMPARE(manager->property("searchText").toString(), QString());
        QTRY_VERIFY(!clear->isVisible());
    }

    void loadingLineWhileAPageIsOnItsWay()
    {
        LIST_ROOT(courseware, sampleRows());
        // Holds the listing back for 600 ms, long enough for the polling to catch the line. Set
        // after LIST_ROOT, so the first listing is not slowed.
        m_space->setPageDelay(QStringLiteral("0"), 600);
        QQuickItem *line = PageDriver::item(m_driver->view(courseware), "loadingLine");
        QVERIFY(!line->isVisible());
        m_driver->click(PageDriver::item(m_driver->view(courseware), "refreshButton"));
        QTRY_VERIFY(line->isVisible());
        // While the answer is awaited the page must not claim that the folder is empty.
        QVERIFY(!PageDriver::item(m_driver->view(courseware), "emptyState")->isVisible());
        // The long limit just bounds a hang; the line is expected to go when the delayed page
        // arrives.
        QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 30000);
        QTRY_VERIFY(m_driver->row(courseware, 4));
    }

    // The new row comes in at the top with its editor open and the default name selected, so
    // typing names the folder without a further click. Return then sends a separate rename
    // request.
    void newFolderOpensItsNameEditor()
    {
        LIST_ROOT(courseware, sampleRows());
        m_page->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->isActiveWindow(), 15000);
        m_driver->click(PageDriver::item(m_driver->view(courseware), "newDirButton"));
        QTRY_COMPARE(m_space->requests(CloudPaths::addPlatformResources).size(), 1);
        QTRY_COMPARE(rowId(courseware, 0), QStringLiteral("newDir"));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = PageDriver::item(m_page->quickWindow()->contentItem(), "renameField")) &&
                    field->isVisible() && field->hasActiveFocus());
        QCOMPARE(field->property("selectedText").toString(), QStringLiteral("新建分组"));
        QTest::keyClicks(m_page, QStringLiteral("unit2"));
        QTest::keyClick(m_page, Qt::Key_Return);
        QTRY_COMPARE(m_space->requests(CloudPaths::updateResourceName).size(), 1);
        QTRY_COMPARE(m_driver->inRow(courseware, 0, QStringLiteral("rowName"))->property("text").toString(),
                     QStringLiteral("unit2"));
    }

    // The copy takes index 3 and pushes r3 to index 4. The folder at row 0 gets the same menu, but
    // without the copy entry.
    void rowMenuOffersACopyOnlyForFiles()
    {
        LIST_ROOT(courseware, sampleRows());
        pickFromRowMenu(courseware, 3, "newCopyItem");
        QTRY_COMPARE(m_space->requests(CloudPaths::addWhiteBoardPlatformResourcesTranscript).size(), 1);
        QTRY_COMPARE(rowId(courseware, 3), QStringLiteral("copy"));
        QCOMPARE(rowId(courseware, 4), QStringLiteral("r3"));

        QQuickItem *folderMore = m_driver->inRow(courseware, 0, QStringLiteral("moreButton"));
        // Each row's button has a menu of its own, so its state is read from the button's child
        // and not from the window.
        QObject *folderMenu = folderMore->findChild<QObject *>("rowMenu");
        m_driver->click(folderMore);
        QTRY_VERIFY(folderMenu->property("opened").toBool());
        QVERIFY(menuItem("renameItem") && menuItem("renameItem")->isVisible());
        // The entry may be absent or merely hidden; both count as not offered.
        QVERIFY(!menuItem("newCopyItem") || !menuItem("newCopyItem")->isVisible());
        // A click outside the menu has to close it, and the test waits for that so no open popup
        // is left for the next one.
        m_driver->click(PageDriver::item(m_driver->view(courseware), "tabStrip"), QPoint(300, 0));
        QTRY_VERIFY(!folderMenu->property("visible").toBool());
    }

    // Root and twelve folders make 13 entries, too many for the trail. It has to keep the root,
    // put "..." in second place and end with folders 11 and 12.
    void deepTrailShowsTheRootAPlaceholderAndTheDeepestFolders()
    {
        LIST_ROOT(courseware, {});
        QObject *manager = m_driver->manager(courseware);
        for (int level = 1; level <= 12; ++level) {
            const QString name = level == 12 ? QStringLiteral("最深的一层").repeated(12)
                                             : QStringLiteral("第%1层的文件夹名称比较长").arg(level);
            // Opens each level through the manager and lets its listing finish before going
            // deeper. The level number serves as folder id, which the checks below read back.
            QMetaObject::invokeMethod(manager, "appendPath", Q_ARG(QString, QString::number(level)),
                                      Q_ARG(QString, name));
            settle();
        }
        QQuickItem *trail = PageDriver::item(m_driver->view(courseware), "breadcrumb");
        const QVariantList shownEntries = trail->property("showDirList").toList();
        // More than 3 shows that something besides the root, the placeholder and one folder fits;
        // fewer than 13 shows that some were left out.
        QVERIFY(shownEntries.size() > 3 && shownEntries.size() < 13);
        QCOMPARE(shownEntries.at(0).toMap().value("resourceName").toString(), QStringLiteral("我的课件"));
        QCOMPARE(shownEntries.at(1).toMap().value("resourceName").toString(), QStringLiteral("..."));
        QCOMPARE(shownEntries.last().toMap().value("id").toString(), QStringLiteral("12"));
        QCOMPARE(shownEntries.at(shownEntries.size() - 2).toMap().value("id").toString(), QStringLiteral("11"));
        qreal used = 0;
        for (int i = 0; i < shownEntries.size(); ++i) {
            QQuickItem *entry = PageDriver::item(trail, QStringLiteral("trailEntry_%1").arg(i));
            // The last name is sixty characters long, so this cap is really put to the test.
            QVERIFY(entry->width() <= 400);
            used += entry->width();
        }
        QVERIFY(used < trail->width());

        const int pages = m_space->requests(CloudPaths::page).size();
        // Neither the folder already open, at the end of the trail, nor the placeholder may cause
        // a listing.
        m_driver->click(PageDriver::item(trail, QStringLiteral("trailEntry_%1").arg(shownEntries.size() - 1)));
        m_driver->click(PageDriver::item(trail, "trailEntry_1"));
        settle();
        QCOMPARE(m_space->requests(CloudPaths::page).size(), pages);
        m_driver->click(PageDriver::item(trail, "trailEntry_0"));
        settle();
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "parentId"), QStringLiteral("0"));
        // Going back to the root also cuts the trail to its single root entry.
        QCOMPARE(manager->property("dirList").toList().size(), 1);
    }

    // Row r1 has the size text "0.0B": the courseware shows it as it is, the plans leave it blank.
    // Row r3 keeps its size in both. In the plans a click on a name emits openTeachingPlan and
    // changes neither view, selection nor server traffic.
    void teachingPlansHideEmptySizesAndOnlySignalOnNameClick()
    {
        LIST_ROOT(courseware, sampleRows());
        QCOMPARE(m_driver->inRow(courseware, 1, QStringLiteral("rowSize"))->property("text").toString(),
                 QStringLiteral("0.0B"));
        // Switching the view lists the plans from the same fake folder "0", so the sample rows
        // turn up there too.
        m_driver->root()->setProperty("curView", QStringLiteral("teachingPlan"));
        settle();
        QTRY_VERIFY(m_driver->row(plans, 4));
        QCOMPARE(m_driver->inRow(plans, 1, QStringLiteral("rowSize"))->property("text").toString(), QString());
        QCOMPARE(m_driver->inRow(plans, 3, QStringLiteral("rowSize"))->property("text").toString(),
                 QStringLiteral("1.2MB"));

        QSignalSpy opened(m_page, SIGNAL(openTeachingPlan()));
        // Counts requests to all paths, so that a call of any kind after the click is noticed.
        const int requests = CloudFixture::get().cloud.requestCount();
        m_driver->click(m_driver->inRow(plans, 3, QStringLiteral("rowName")));
        settle();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(CloudFixture::get().cloud.requestCount(), requests);
        QCOMPARE(m_driver->root()->property("curView").toString(), QStringLiteral("teachingPlan"));
        QVERIFY(!checked(plans, 3));
    }

    // Both views show the title, but the hint about adding courseware belongs to the courseware
    // view and stays hidden for the plans.
    void emptyListsSayWhy()
    {
        LIST_ROOT(courseware, {});
        QQuickItem *view = m_driver->view(courseware);
        QTRY_VERIFY(PageDriver::item(view, "emptyState")->isVisible());
        QCOMPARE(PageDriver::item(view, "emptyTitle")->property("text").toString(), QStringLiteral("暂无内容"));
        QVERIFY(PageDriver::item(view, "emptyHint")->isVisible());
        QCOMPARE(PageDriver::item(view, "emptyHint")->property("text").toString(),
                 QStringLiteral("你可以到课件库添加课件"));

        m_driver->root()->setProperty("curView", QStringLiteral("teachingPlan"));
        settle();
        QQuickItem *planView = m_driver->view(plans);
        QTRY_VERIFY(PageDriver::item(planView, "emptyState")->isVisible());
        QVERIFY(PageDriver::item(planView, "emptyTitle")->isVisible());
        QVERIFY(!PageDriver::item(planView, "emptyHint")->isVisible());
    }

    // Confirming sends one delete; closing the dialog sends none. The first half confirms in the
    // courseware view, the second closes the plans' dialog, so the count of requests stays at 1.
    void deleteAsksFirst()
    {
        LIST_ROOT(courseware, sampleRows());
        pickFromRowMenu(courseware, 4, "deleteItem");
        QWindow *dialog = deleteDialog(courseware);
        QTRY_VERIFY(dialog->isVisible());
        // The dialog is centred on the page in screen coordinates: one 400 wide would begin 600 to
        // the right of the page's left edge, (1600 - 400) / 2.
        QCOMPARE(dialog->position(), QPoint((m_page->width() - dialog->width()) / 2 + m_page->x(),
                                            (m_page->height() - dialog->height()) / 2 + m_page->y()));
        QQuickItem *tip = PageDriver::item(dialog, "deleteTip");
        // Row 4 has the long name of the samples, which has to be cut off within 150.
        QVERIFY(tip->property("truncated").toBool());
        QVERIFY(tip->width() <= 150);
        QVERIFY(PageDriver::item(dialog, "recycleBinLine")->isVisible());
        m_driver->click(PageDriver::item(dialog, "confirmButton"));
        QTRY_VERIFY(!dialog->isVisible());
        settle();
        QCOMPARE(m_space->requests(CloudPaths::delPlatformResources).size(), 1);
        // The last of five rows is gone once the reply has been applied, so no row shows at index
        // 4.
        QTRY_VERIFY(!m_driver->row(courseware, 4));
        QWindow *tipWindow = m_driver->window(m_driver->root(), QStringLiteral("commonToolTip"));
        QCOMPARE(PageDriver::item(tipWindow, "toolTipText")->property("text").toString(), QStringLiteral("删除成功"));

        m_driver->root()->setProperty("curView", QStringLiteral("teachingPlan"));
        settle();
        QTRY_VERIFY(m_driver->row(plans, 3));
        pickFromRowMenu(plans, 3, "deleteItem");
        QWindow *planDialog = deleteDialog(plans);
        QTRY_VERIFY(planDialog->isVisible());
        // The line about the recycle bin is shown for courseware but not for plans.
        QVERIFY(!PageDriver::item(planDialog, "recycleBinLine")->isVisible());
        m_driver->click(PageDriver::item(planDialog, "closeArea"));
        QTRY_VERIFY(!planDialog->isVisible());
        settle();
        QCOMPARE(m_space->requests(CloudPaths::delPlatformResources).size(), 1);
    }

    // The second text replaces the first at once and is not queued behind it. The window then has
    // to stay for at least 1200 ms.
    void toolTipShowsTheLatestTextForAWhile()
    {
        QWindow *tipWindow = m_driver->window(m_driver->root(), QStringLiteral("commonToolTip"));
        // Functions written in QML take their arguments as QVariant, so the arguments are passed
        // under that type.
        QMetaObject::invokeMethod(tipWindow, "_show", Q_ARG(QVariant, QStringLiteral("第一条")),
                                  Q_ARG(QVariant, QVariant()));
        QMetaObject::invokeMethod(tipWindow, "_show", Q_ARG(QVariant, QStringLiteral("第二条")),
                                  Q_ARG(QVariant, QVariant()));
        // Started after the second call, so the time measured is that of the latest text.
        QElapsedTimer shown;
        shown.start();
        QVERIFY(tipWindow->isVisible());
        QCOMPARE(PageDriver::item(tipWindow, "toolTipText")->property("text").toString(), QStringLiteral("第二条"));
        // Gone after its while, not before; the wait only stops a hang.
        QTRY_VERIFY_WITH_TIMEOUT(!tipWindow->isVisible(), 30000);
        QVERIFY2(shown.elapsed() >= 1200, QByteArray::number(shown.elapsed()));
    }

    // With 30 rows to a page, 45 rows come as 30 and then 15. Reaching the end of the list has to
    // ask for page 2 without any click.
    void scrollingToTheEndAsksTheNextPage()
    {
        QVariantList rows;
        for (int i = 0; i < 45; ++i)
            rows.append(FakeSpace::row(QStringLiteral("p%1").arg(i), QStringLiteral("课件%1").arg(i)));
        // Starts from an empty list. The 45 rows cannot go through LIST_ROOT, which waits until
        // the list counts all rows given to it, while the first page brings 30.
        LIST_ROOT(courseware, rows.mid(0, 0));
        m_space->setRows(QStringLiteral("0"), rows);
        QMetaObject::invokeMethod(m_driver->manager(courseware), "reSearch");
        settle();
        // One listing from LIST_ROOT and one from the call above; the scroll then makes the third.
        QCOMPARE(m_space->requests(CloudPaths::page).size(), 2);
        QQuickItem *list = PageDriver::item(m_driver->view(courseware), "rows");
        QTRY_COMPARE(list->property("count").toInt(), 30);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), 3);
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "pageIndex"), QStringLiteral("2"));
        QTRY_COMPARE(list->property("count").toInt(), 45);
    }

    // Saves a picture of the page with two rows checked and makes sure by a colour count that it
    // was really drawn.
    void screenshotOfTheCoursewarePage()
    {
        LIST_ROOT(courseware, sampleRows());
        QMetaObject::invokeMethod(m_driver->manager(courseware), "multiCheckFile", Q_ARG(int, 1));
        QMetaObject::invokeMethod(m_driver->manager(courseware), "multiCheckFile", Q_ARG(int, 3));
        // The batch buttons show that the page has taken up the selection before the picture is
        // taken.
        QTRY_VERIFY(toolBarShows(courseware, "batchDeleteButton"));
        const QImage shot = m_page->grabFramebuffer();
        QCOMPARE(shot.size(), QSize(1600, 900));
        QDir().mkpath(QStringLiteral(CLOUD_SPACE_SCREENSHOT_DIR));
        QVERIFY(shot.save(QStringLiteral(CLOUD_SPACE_SCREENSHOT_DIR "/courseware.png")));
        // The blue of the checked boxes and the current tab's bar is on screen.
        int blue = 0;
        // Looking at every second pixel both ways tests 800 x 450 points, a quarter of the
        // picture. Each exact match adds 1.
        for (int y = 0; y < shot.height(); y += 2) {
            for (int x = 0; x < shot.width(); x += 2)
                blue += shot.pixel(x, y) == qRgb(0x14, 0x86, 0xFA);
        }
        QVERIFY(blue > 50);
    }

private:
    // Lists the root of a view with these rows and waits until they show.
    void listRoot(const QString &view, const QVariantList &rows)
    {
        // A failing QTRY macro leaves this helper but not its caller, so tests go through
        // LIST_ROOT, which checks for the failure and returns. Rows, count and selection are
        // polled because the view follows the model with a delay.
        m_space->setRows(QStringLiteral("0"), rows);
        QMetaObject::invokeMethod(m_driver->manager(view), "reSearch");
        settle();
        QQuickItem *list = PageDriver::item(m_driver->view(view), "rows");
        QTRY_COMPARE(list->property("count").toInt(), rows.size());
        QTRY_COMPARE(m_driver->view(view)->property("checkedCount").toInt(), 0);
        // The empty case is tested first, so that no row is asked for at index -1.
        QTRY_VERIFY(rows.isEmpty() || m_driver->row(view, rows.size() - 1));
    }

    // Tests address these rows by position: a folder, a file of size "0.0B", a pending file, a
    // plain file and one with a very long name. Reordering them or adding one in between breaks
    // those indices.
    QVariantList sampleRows() const
    {
        return {FakeSpace::row("r0", "单元一", 1, 0, QString()), FakeSpace::row("r1", "第一课", 0, 0, "0.0B"),
                FakeSpace::row("r2", "同事分享的课件", 0, 3), FakeSpace::row("r3", "第二课"),
                FakeSpace::row("r4", "一个名字很长很长很长很长很长很长很长很长很长的课件")};
    }

    // The row must be showing, since its result is used unchecked; rowId() is the one to poll
    // with.
    QObject *rowObject(const QString &view, int index) const
    {
        return m_driver->row(view, index)->property("item").value<QObject *>();
    }

    // The id a shown row reads, empty while no row shows at that place.
    QString rowId(const QString &view, int index) const
    {
        // Each step allows for null, so a QTRY macro can call this while the rows are still being
        // built.
        QQuickItem *row = m_driver->row(view, index);
        QObject *item = row ? row->property("item").value<QObject *>() : nullptr;
        return item ? item->property("id").toString() : QString();
    }

    bool checked(const QString &view, int index) const { return rowObject(view, index)->property("checked").toBool(); }

    // An absent item and a hidden one both give false, so a negated check does not tell them
    // apart.
    bool shown(const QString &view, int index, const char *name) const
    {
        QQuickItem *found = m_driver->inRow(view, index, QLatin1String(name));
        return found && found->isVisible();
    }

    bool toolBarShows(const QString &view, const char *name) const
    {
        QQuickItem *found = PageDriver::item(m_driver->view(view), QLatin1String(name));
        return found && found->isVisible();
    }

    // Menus open in the window's overlay and not inside their row, so entries are searched from
    // the window's content. The result can be null while no menu has been opened.
    QQuickItem *menuItem(const char *name) const
    {
        return PageDriver::item(m_page->quickWindow()->contentItem(), QLatin1String(name));
    }

    // Each view has a dialog of its own, so the view has to be the one whose row is being deleted.
    QWindow *deleteDialog(const QString &view) const
    {
        return m_driver->window(m_driver->view(view), QStringLiteral("commonDeleteDlg"));
    }

    // Opens row `index`'s menu and picks an entry.
    void pickFromRowMenu(const QString &view, int index, const char *entry)
    {
        m_driver->click(m_driver->inRow(view, index, QStringLiteral("moreButton")));
        // The menu hangs below the button of this row, which keeps menus of other rows out of the
        // wait.
        QObject *menu = m_driver->inRow(view, index, QStringLiteral("moreButton"))->findChild<QObject *>("rowMenu");
        QTRY_VERIFY(menu->property("opened").toBool()); // past its opening transition
        // Opened and visible are separate waits: the entry is clicked once the menu stands still
        // and the entry itself shows.
        QTRY_VERIFY(menuItem(entry) && menuItem(entry)->isVisible());
        m_driver->click(menuItem(entry));
    }

    // Replaced before each test; the page and the driver last for the whole class.
    std::unique_ptr<FakeSpace> m_space;
    // Created by the plug-in loader and deleted in cleanupTestCase().
    NubraInterface *m_page = nullptr;
    std::unique_ptr<PageDriver> m_driver;
};

TAVLO_TEST_CLASS(PageTests);

#include "tst_page.moc"
