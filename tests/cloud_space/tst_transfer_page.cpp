// The transfers as the built plug-in's page shows them: the save-as flow of
// a row, the download dialog of an opening, the import dialogs, the tool
// bar's import status and the transfer list, driven through their QML
// functions and items against the fake servers.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "PageDriver.h"
#include "SpaceTestKit.h"
#include "TestEnvironment.h"
#include "TransferFakes.h"

#include "TestRegistry.h"
#include "TestTiming.h"

#include "CloudPaths.h"
#include "NubraInterface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPluginLoader>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace SpaceTestKit;
using namespace TransferFakes;
using TestSupport::FakeResponse;

namespace {

const QString courseware = QStringLiteral("coursewareView");

// The folder in which the page looks for courseware it has already fetched. init() deletes it with
// all its contents, and a test that wants a cached file writes it here under the name the page
// expects.
QString cacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/temp");
}

QUrl localUrl(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

// A missing item gives a text of its own, so a comparison fails with a readable message instead of
// a crash, and absence is not mistaken for an empty text.
QString text(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// A failing QVERIFY leaves only this helper. The test is marked as failed, but its remaining lines
// still run.
void saveShot(const QImage &shot, const QString &name)
{
    QVERIFY(!shot.isNull());
    QDir().mkpath(QStringLiteral(CLOUD_SPACE_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(CLOUD_SPACE_SCREENSHOT_DIR "/") + name));
}

void saveShot(QWindow *window, const QString &name)
{
    auto *quick = qobject_cast<QQuickWindow *>(window);
    QVERIFY(quick);
    // Grabbing a window that is not exposed yet crashes.
    QVERIFY(QTest::qWaitForWindowExposed(quick));
    saveShot(quick->grabWindow(), name);
}

} // namespace

// One page serves all tests of the class. init() renews the servers, the rows and the cache, but
// the import list and its counts carry on from test to test, so the import tests compare with
// counts taken at their own start. Qt runs the slots in the order they are declared, and later
// tests see what earlier ones imported.
class TransferPageTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeSpace> m_space;
    NubraInterface *m_page = nullptr;
    std::unique_ptr<PageDriver> m_driver;
    QTemporaryDir m_work;

    QObject *manager() const { return m_driver->manager(courseware); }
    QQuickItem *view() const { return m_driver->view(courseware); }
    QWindow *dialog(const char *name) const { return m_driver->window(view(), QLatin1String(name)); }
    // A singleton as the courseware view's own document sees it.
    QObject *singleton(const char *name) const
    {
        QObject *inside = dialog("coursewareImportDlg");
        // Evaluating the bare name lets the document's own imports resolve it, which yields the
        // instance that the dialogs use. If the name does not resolve, the result is null.
        QQmlExpression expression(qmlContext(inside), inside, QLatin1String(name));
        return expression.evaluate().value<QObject *>();
    }
    QWindow *tipWindow() const { return m_driver->window(m_driver->root(), QStringLiteral("commonToolTip")); }
    // The tool tip on show, empty while none is.
    QString toolTip() const
    {
        // The item keeps its text after the tip has closed, so the visibility decides whether
        // there is a tip. lastTip() relies on that same leftover text.
        QWindow *tip = tipWindow();
        return tip->isVisible() ? text(PageDriver::item(tip, "toolTipText")) : QString();
    }
    // The last tool tip since the test began, seen or not: a tip shows for
    // 1500 ms, which a loaded machine can let pass between two looks.
    QString lastTip() const { return text(PageDriver::item(tipWindow(), "toolTipText")); }
    // The model object behind a row on show. It belongs to the current listing, so fetch it again
    // after the folder is listed anew.
    QObject *rowObject(int index) const
    {
        return m_driver->row(courseware, index)->property("item").value<QObject *>();
    }

    // Needs at least one row, since it ends by looking for the last one. The count alone is not
    // enough: a view can know its number of rows before it has made the item that a test is about
    // to click.
    void listRows(const QVariantList &rows)
    {
        m_space->setRows(QStringLiteral("0"), rows);
        QMetaObject::invokeMethod(manager(), "reSearch");
        settle();
        QTRY_COMPARE(PageDriver::item(view(), "rows")->property("count").toInt(), rows.size());
        QTRY_VERIFY(m_driver->row(courseware, rows.size() - 1));
    }

    QVariantList sampleRows() const
    {
        // The tests pick these rows by index: 1 has a slash in its name, 2 is the plain one most
        // of them download, and 3 has a fixed update time, from which the name of its cached file
        // follows. Keep the order when adding rows.
        QVariantMap cached = FakeSpace::row("c1", "已缓存的课件");
        cached.insert("updateTime", "2023-05-04 09:15:02");
        return {FakeSpace::row("r0", "单元一", 1, 0, QString()), FakeSpace::row("r1", "语文/第一课"),
                FakeSpace::row("r2", "第二课"), cached};
    }

    // Functions written in QML take and return QVariant, so the arguments are passed as such. How
    // many are passed depends on which are valid, so an invalid QVariant cannot be handed over on
    // purpose. An unknown function name only prints a warning and returns an invalid value.
    QVariant call(QObject *object, const char *function, const QVariant &a = {}, const QVariant &b = {})
    {
        QVariant result;
        if (b.isValid())
            QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                      Q_ARG(QVariant, b));
        else if (a.isValid())
            QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
        else
            QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result));
        return result;
    }

private slots:
    void initTestCase()
    {
        // Stands before the page is loaded, so that whatever the page asks for while starting
        // finds a server.
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        // The loader is local, but its destructor does not unload the library, so m_page stays
        // valid after this method.
        QPluginLoader loader(TestSupport::binaryDir() + QStringLiteral("/libNubra.so"));
        m_page = qobject_cast<NubraInterface *>(loader.instance());
        QVERIFY2(m_page, qPrintable(loader.errorString()));
        m_driver = std::make_unique<PageDriver>(m_page);
        m_page->resize(1600, 900);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        m_page->setToken(QStringLiteral("transfer-token"));
    }

    void init()
    {
        settle();
        // Dropped before the new one is made. Assigning alone would build the second space while
        // the first still exists on the same fake cloud, and destroy the first one last.
        m_space.reset();
        CloudFixture::get().reset();
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        // A courseware file cached by an earlier test would open at once, without the download
        // that the next test waits for.
        QDir(cacheDir()).removeRecursively();
        listRows(sampleRows());
        // Blanked last, after the listing, so that lastTip() can only return a tip of the test
        // that follows.
        tipWindow()->setProperty("text", QString());
    }

    void cleanupTestCase()
    {
        // The driver works on the page, so it goes first. The page is a plain pointer and is
        // deleted by hand.
        m_driver.reset();
        delete m_page;
        settle();
    }

    void everyTransferPictureLoads()
    {
        // Captures the path without "qrc:". With a colon in front, "qrc:/Nubra/images/x.png"
        // becomes ":/Nubra/images/x.png", the form in which QImage opens a resource.
        const QRegularExpression named(QStringLiteral("qrc:(/Nubra/images/[^\"]+\\.png)"));
        QStringList pictures;
        for (const char *page : {"CoursewareDownloadDlg", "CoursewareImportDlg", "CoursewareImportTipDlg",
                                 "CoursewareImportDetailDlg", "ImportStatus", "DownloadControl"}) {
            QFile file(QStringLiteral(":/Nubra/qml/%1.qml").arg(QLatin1String(page)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto matches = named.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext())
                pictures << QLatin1Char(':') + matches.next().captured(1);
        }
        // Guards against an expression that matches nothing, which would let the loop below pass
        // without a check. Each mention counts, repeats included, so the number changes when one
        // of these pages gains or loses a picture.
        QCOMPARE(pictures.size(), 15);
        for (const QString &picture : qAsConst(pictures))
            QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
    }

    // The row's control shows the save, its outcome for 2000 ms, then "下载".
    void saveAsShowsTheOutcomeInTheRow()
    {
        // Three pieces 300 ms apart keep the transfer running long enough for the row to be seen
        // with a percentage.
        serveDownload(*m_space, slowBody(QByteArray(3000, 's'), 1000, 300));
        QQuickItem *saveAs = PageDriver::item(view(), "saveAsDialog");
        QCOMPARE(call(saveAs, "proposedName", "语文/第一课").toString(), QStringLiteral("语文_第一课"));
        const QString target = m_work.filePath(QStringLiteral("50% a#b.oxlf"));
        QVERIFY(writeFile(target, "older"));
        m_driver->click(m_driver->inRow(courseware, 2, QStringLiteral("downloadText")));
        QTRY_COMPARE(saveAs->property("rowIndex").toInt(), 2);
        // Hands the chosen file to the dialog's own function, so no name has to be typed into the
        // file dialog. The row was fixed by the click, as rowIndex shows.
        call(saveAs, "accept", localUrl(target));
        QQuickItem *label = m_driver->inRow(courseware, 2, QStringLiteral("downloadText"));
        // At rest the label is just the word itself, so only the percent sign at the end proves
        // that progress is on show.
        QTRY_VERIFY(text(label).startsWith(QStringLiteral("下载")) && text(label).endsWith(QStringLiteral("%")));
        QTRY_VERIFY_WITH_TIMEOUT(m_driver->inRow(courseware, 2, QStringLiteral("downloadOutcome"))->isVisible(), 5000);
        QCOMPARE(text(m_driver->inRow(courseware, 2, QStringLiteral("downloadOutcomeText"))),
                 QStringLiteral("下载成功"));
        QCOMPARE(readFile(target), QByteArray(3000, 's'));
        // Started after the outcome was first seen, so it can only measure less than the real time
        // on show, never more.
        QElapsedTimer shown;
        shown.start();
        saveShot(m_page->grabFramebuffer(), QStringLiteral("saveas-success.png"));
        QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 4000);
        // Timed from its first sight here, which a loaded machine (and more a
        // sanitized build) delays; the exact 2000 ms are timed on the row's
        // own signals in SaveAsTests.
        const qint64 leastShown = 2000 - 500 * TestSupport::Slowdown;
        // With a Slowdown of 1 the outcome has to stay for at least 1500 ms after it was first
        // seen, with 2 for 1000 ms.
        QVERIFY2(shown.elapsed() >= leastShown, qPrintable(QString::number(shown.elapsed())));
        QCOMPARE(text(label), QStringLiteral("下载"));
        QCOMPARE(toolTip(), QString());
    }

    void failedSaveShowsItsOutcomeInTheRow()
    {
        serveDownload(*m_space, FakeResponse{200, "lesson", {}});
        QQuickItem *saveAs = PageDriver::item(view(), "saveAsDialog");
        // Opens the dialog for the row through its function instead of a click, with the index and
        // the row object that belong together.
        call(saveAs, "_show", 3, QVariant::fromValue(rowObject(3)));
        call(saveAs, "accept", localUrl(m_work.filePath(QStringLiteral("no/such/folder/x.oxlf"))));
        QTRY_VERIFY(m_driver->inRow(courseware, 3, QStringLiteral("downloadOutcome"))->isVisible());
        QCOMPARE(text(m_driver->inRow(courseware, 3, QStringLiteral("downloadOutcomeText"))),
                 QStringLiteral("下载失败"));
        QCOMPARE(toolTip(), QString());
        // Not even the first folder of the missing path may have been created.
        QVERIFY(!QFileInfo::exists(m_work.filePath(QStringLiteral("no"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_driver->inRow(courseware, 3, QStringLiteral("downloadText"))->isVisible(), 4000);
    }

    // Each opening of the save dialog serves only its own row.
    void cancelForOneRowThenAcceptForAnotherSavesOnlyTheOther()
    {
        serveDownload(*m_space, FakeResponse{200, "second lesson", {}});
        QQuickItem *saveAs = PageDriver::item(view(), "saveAsDialog");
        call(saveAs, "_show", 1, QVariant::fromValue(rowObject(1)));
        call(saveAs, "reject");
        // Comes after the cancel, so there is no row left to save; late.oxlf must not appear.
        call(saveAs, "accept", localUrl(m_work.filePath(QStringLiteral("late.oxlf"))));
        // Only local files are taken.
        call(saveAs, "_show", 2, QVariant::fromValue(rowObject(2)));
        call(saveAs, "accept", QUrl(QStringLiteral("https://127.0.0.1/elsewhere.oxlf")));
        settle();
        // Covers both attempts above: neither the late accept nor the remote address may have led
        // to a request.
        QCOMPARE(m_space->requests(CloudPaths::downloadResource).size(), 0);

        call(saveAs, "_show", 2, QVariant::fromValue(rowObject(2)));
        call(saveAs, "accept", localUrl(m_work.filePath(QStringLiteral("second.oxlf"))));
        QTRY_COMPARE(readFile(m_work.filePath(QStringLiteral("second.oxlf"))), QByteArray("second lesson"));
        QCOMPARE(m_space->requests(CloudPaths::downloadResource).size(), 1);
        // The quotes are part of the search, so the id has to match as a whole.
        QVERIFY(m_space->requests(CloudPaths::downloadResource).first().body.contains("\"r2\""));
        QVERIFY(!QFileInfo::exists(m_work.filePath(QStringLiteral("late.oxlf"))));
        QCOMPARE(rowObject(1)->property("downloadState").toString(), QStringLiteral("normal"));
    }

    void cachedCoursewareOpensWithoutDialog()
    {
        // The cached name is the row's id followed by the digits of its update time: "c1" and
        // "2023-05-04 09:15:02" give c120230504091502. A file under any other name would not be
        // found, and the page would start a download.
        QVERIFY(writeFile(cacheDir() + QStringLiteral("/c120230504091502.oxlf"), "cached"));
        // The signal is named as text and looked up in the page's real class at run time. The
        // signature has to match exactly, or the spy stays invalid and counts nothing.
        QSignalSpy opened(m_page, SIGNAL(openCourseware(QString, QString)));
        // A click on the name opens the courseware; a click on "downloadText" in the same row
        // starts a save-as.
        m_driver->click(m_driver->inRow(courseware, 3, QStringLiteral("rowName")));
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.first(),
                 (QVariantList{cacheDir() + QStringLiteral("/c120230504091502.oxlf"), QStringLiteral("已缓存的课件")}));
        QVERIFY(!dialog("coursewareDownloadDlg")->isVisible());
        QCOMPARE(m_space->requests(CloudPaths::downloadResource).size(), 0);
    }

    void downloadDialogShowsTheTransferAndClosingCancelsIt()
    {
        // Twenty pieces 150 ms apart last about 3 s, enough to read the dialog, take the picture
        // and close it before the transfer ends.
        serveDownload(*m_space, slowBody(QByteArray(40000, 'w'), 2000, 150));
        QSignalSpy opened(m_page, SIGNAL(openCourseware(QString, QString)));
        m_driver->click(m_driver->inRow(courseware, 2, QStringLiteral("rowName")));
        QWindow *download = dialog("coursewareDownloadDlg");
        QTRY_VERIFY(download->isVisible());
        QCOMPARE(download->position(), QPoint((m_page->width() - download->width()) / 2 + m_page->x(),
                                              (m_page->height() - download->height()) / 2 + m_page->y()));
        QCOMPARE(text(PageDriver::item(download, "downloadName")), QStringLiteral("第二课"));
        // 40000 bytes are 39.06 KB, shown as 39. Waiting for the total also makes sure that a
        // first report has arrived before the other texts are read.
        QTRY_VERIFY_WITH_TIMEOUT(text(PageDriver::item(download, "downloadSizes")).endsWith("/39 KB"), 3000);
        QVERIFY(text(PageDriver::item(download, "downloadPercent")).startsWith(QStringLiteral("”")));
        QVERIFY(text(PageDriver::item(download, "downloadSpeed")).endsWith(QStringLiteral(" KB/S")));
        QVERIFY(text(PageDriver::item(download, "downloadRemaining")).startsWith(QStringLiteral("剩余约")));
        saveShot(download, QStringLiteral("download-dialog.png"));

        m_driver->click(PageDriver::item(download, "closeArea"));
        QTRY_VERIFY(!download->isVisible());
        QTRY_COMPARE(lastTip(), QStringLiteral("取消下载"));
        settle();
        // Cancelling must neither open the courseware nor leave a whole or partial file in the
        // cache, where the next opening could take it for a finished one. Hidden files are looked
        // at as well.
        QCOMPARE(opened.count(), 0);
        QVERIFY(QDir(cacheDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The next opening shows the dialog again.
        serveDownload(*m_space, slowBody(QByteArray(4000, 'w'), 1000, 300));
        m_driver->click(m_driver->inRow(courseware, 2, QStringLiteral("rowName")));
        QTRY_VERIFY(download->isVisible());
        // A finished download opens the courseware by itself, and the dialog has to be gone by
        // then.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 5000);
        QVERIFY(!download->isVisible());
    }

    void refusedAddressShowsTheServerTextAndNoDialog()
    {
        m_space->setAnswer(CloudPaths::downloadResource,
                           FakeSpace::reply(QStringLiteral("403"), QStringLiteral("该课件已被删除")));
        QWindow *download = dialog("coursewareDownloadDlg");
        // Collected from the signal, because a dialog that flashed up and closed again would not
        // be seen by asking isVisible() at the end.
        bool everShown = false;
        connect(download, &QWindow::visibleChanged, this, [&](bool shown) { everShown |= shown; });
        m_driver->click(m_driver->inRow(courseware, 2, QStringLiteral("rowName")));
        QTRY_COMPARE(lastTip(), QStringLiteral("该课件已被删除"));
        QVERIFY(!everShown);
        disconnect(download, nullptr, this, nullptr);
    }

    void sizeAndTimeTexts_data()
    {
        // Each row is a script expression and the text it must give. Bytes and kilobytes are shown
        // whole, larger units with two decimals, with 1024 as the step between units.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bytes") << "Formats.sizeText(1023)"
                               << "1023 B";
        // 1536 / 1024 is 1.5, which goes up to 2. The same 1.5 in megabytes, 1572864 / 1048576,
        // keeps its decimals.
        QTest::newRow("kilobytes rounded") << "Formats.sizeText(1536)"
                                           << "2 KB";
        QTest::newRow("megabytes") << "Formats.sizeText(1572864)"
                                   << "1.50 MB";
        // The product, 3221225472, does not fit a signed 32-bit integer, so the size must stay a
        // plain script number.
        QTest::newRow("gigabytes") << "Formats.sizeText(3 * 1024 * 1024 * 1024)"
                                   << "3.00 GB";
        QTest::newRow("seconds") << "Formats.remainingText(59)"
                                 << "59秒钟";
        // 125 seconds are 2.08 minutes; only the whole minutes are shown.
        QTest::newRow("minutes") << "Formats.remainingText(125)"
                                 << "2分钟";
    }

    // The texts as the dialogs' own scripts make them.
    void sizeAndTimeTexts()
    {
        QFETCH(QString, expression);
        QFETCH(QString, shown);
        // Any item of the dialog would do: its context brings the imports through which the name
        // "Formats" resolves.
        QObject *dialogRoot = PageDriver::item(dialog("coursewareDownloadDlg"), "downloadSizes");
        QQmlExpression script(qmlContext(dialogRoot), dialogRoot, expression);
        const QVariant value = script.evaluate();
        // Checked first, so that a script error is reported in its own words and not as a wrong
        // text.
        QVERIFY2(!script.hasError(), qPrintable(script.error().toString()));
        QCOMPARE(value.toString(), shown);
    }

    void importedFileIsListedAndTheFolderListedAgain()
    {
        serveUploads(*m_space);
        QWindow *importDialog = dialog("coursewareImportDlg");
        m_driver->click(PageDriver::item(view(), "importButton"));
        QTRY_VERIFY(importDialog->isVisible());
        saveShot(importDialog, QStringLiteral("import-dialog.png"));
        QObject *imports = singleton("CoursewareImportManager");
        QVERIFY(imports);
        // Rows of earlier imports stay in the list, so the new row is expected at this index and
        // the totals one above it.
        const int rowsBefore = imports->property("totalCount").toInt();
        // Anything but a local file is refused and the dialog stays open.
        call(importDialog, "acceptFile", QUrl(QStringLiteral("https://127.0.0.1/Lesson.oxlf")));
        QVERIFY(importDialog->isVisible());

        const QString path = m_work.filePath(QStringLiteral("50% a#b.oxlf"));
        QVERIFY(writeFile(path, coursewareArchive("<slide/>")));
        // Counted just before the import, so that exactly one further listing can be demanded
        // afterwards.
        const int listings = m_space->requests(CloudPaths::page).size();
        call(importDialog, "acceptFile", localUrl(path));
        QVERIFY(!importDialog->isVisible());
        // Counts failures as well, so a failed import ends the wait too and the state compared
        // below tells which it was.
        QTRY_COMPARE(imports->property("finishedCount").toInt() + imports->property("errorCount").toInt(),
                     rowsBefore + 1);
        const QVariantMap row = imports->property("list").toList().last().toMap();
        QCOMPARE(row.value("resourceName").toString(), QStringLiteral("50% a#b"));
        QCOMPARE(row.value("state").toString(), QStringLiteral("ended"));
        QTRY_COMPARE(m_space->requests(CloudPaths::page).size(), listings + 1);
        QTRY_VERIFY(text(PageDriver::item(view(), "importStatusText")).startsWith(QStringLiteral("导入课件, 成功")));

        // The transfer list: 34 plus 36 per row.
        QQuickItem *status = PageDriver::item(view(), "importStatus");
        m_driver->click(status);
        QObject *detail = status->findChild<QObject *>(QStringLiteral("importDetail"));
        QTRY_VERIFY(detail->property("opened").toBool());
        // The first import gives 34 + 36 = 70. The formula holds up to 12 rows (466); a 13th would
        // make 502, above the limit of 500 that toolBarStatusFollowsTheCounts() checks. That test
        // adds 14 rows, so it has to stay behind this one.
        QCOMPARE(detail->property("height").toReal(), 34.0 + 36.0 * (rowsBefore + 1));
        QQuickItem *line = nullptr;
        // Searched from the window's content item, because an open popup puts its content in the
        // window's overlay and not below the item that declares it. Row names count from 0, so the
        // new row carries the old total.
        QTRY_VERIFY((line = PageDriver::item(m_page->quickWindow()->contentItem(),
                                             QStringLiteral("transferRow_%1").arg(rowsBefore))));
        QCOMPARE(text(PageDriver::item(line, "transferName")), QStringLiteral("50% a#b"));
        QCOMPARE(text(PageDriver::item(line, "transferState")), QStringLiteral("云课件"));
        QMetaObject::invokeMethod(detail, "close");
        // Waits until the popup is really gone, so that it does not cover what the next test
        // clicks.
        QTRY_VERIFY(!detail->property("visible").toBool());
    }

    void toolBarStatusFollowsTheCounts()
    {
        serveUploads(*m_space);
        // The registrations wait, so the running state shows.
        m_space->setAnswer(CloudPaths::bulkImportResource, [] {
            FakeResponse slow = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"));
            slow.delayMs = 800;
            return slow;
        }());
        serveConversion(QByteArray(), 500);
        QObject *imports = singleton("CoursewareImportManager");
        const int before = imports->property("totalCount").toInt();
        const int finishedBefore = imports->property("finishedCount").toInt();
        const int failedBefore = imports->property("errorCount").toInt();
        // Thirteen files and the one below make 14 rows, which need 34 + 36 * 14 = 538 even if
        // nothing was imported before. That is what pushes the list over its limit of 500. The
        // names run from 00 to 12, padded so that sorting by name keeps their order.
        for (int i = 0; i < 13; ++i)
            QVERIFY(writeFile(m_work.filePath(QStringLiteral("Many/%1.oxlf").arg(i, 2, 10, QLatin1Char('0'))), "x"));
        // The one file that is not courseware and so depends on the conversion; it makes the
        // single failure among the 14.
        QVERIFY(writeFile(m_work.filePath(QStringLiteral("Many/broken.pptx")), "x"));
        call(dialog("coursewareImportDlg"), "acceptFolder", localUrl(m_work.filePath(QStringLiteral("Many"))));
        QQuickItem *status = PageDriver::item(view(), "importStatus");
        QTRY_VERIFY(status->isVisible());
        QTRY_COMPARE(imports->property("totalCount").toInt(), before + 14);
        // The tool bar sums up all imports since the page was loaded, so the counts from before
        // are added to the 13 and the 1.
        QTRY_COMPARE(text(PageDriver::item(view(), "importStatusText")),
                     QStringLiteral("导入课件, 成功%1项, 失败%2项").arg(finishedBefore + 13).arg(failedBefore + 1));

        m_driver->click(status);
        QObject *detail = status->findChild<QObject *>(QStringLiteral("importDetail"));
        QTRY_VERIFY(detail->property("opened").toBool());
        const int rows = before + 14;
        QCOMPARE(detail->property("height").toReal(), 500.0); // and no more: the list scrolls
        // Confirms that the rows would need more than the limit; otherwise the height of 500 would
        // say nothing about scrolling.
        QVERIFY(34.0 + 36.0 * rows > 500.0);
        QCOMPARE(detail->property("width").toReal(), 382.0);
        QQuickItem *firstRow = PageDriver::item(m_page->quickWindow()->contentItem(), "transferRow_0");
        QVERIFY(firstRow);
        saveShot(m_page->grabFramebuffer(), QStringLiteral("import-status.png"));
        QMetaObject::invokeMethod(detail, "close");
        QTRY_VERIFY(!detail->property("visible").toBool());
    }

    void tipDialogOpensFromTheImportDialog()
    {
        QWindow *importDialog = dialog("coursewareImportDlg");
        importDialog->setProperty("visible", true);
        // Clicks need a window that is already exposed, and setting "visible" only asks for that.
        QTRY_VERIFY(importDialog->isExposed());
        m_driver->click(PageDriver::item(importDialog, "importTipIcon"));
        QWindow *tip = dialog("coursewareImportTipDlg");
        QTRY_VERIFY(tip->isExposed());
        QCOMPARE(tip->size(), QSize(440, 380));
        saveShot(tip, QStringLiteral("import-tip.png"));
        m_driver->click(PageDriver::item(tip, "closeArea"));
        QTRY_VERIFY(!tip->isVisible());
        // The page is shared, so a dialog left open here would still be open in a test added after
        // this one.
        importDialog->close();
    }
};

TAVLO_TEST_CLASS(TransferPageTests);

#include "tst_transfer_page.moc"
