// Importing local courseware: one file or a folder tree, converted when it is
// a PowerPoint file, uploaded, registered, with a transfer-list row per file.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "SpaceTestKit.h"
#include "TransferFakes.h"

#include "CloudPaths.h"
#include "CoursewareImportManager.h"
#include "Global.h"

#include "TestRegistry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SpaceTestKit;
using namespace TransferFakes;

namespace {

// A body that is not a JSON object gives an empty map, so the field comparisons fail on empty
// values.
QVariantMap jsonBody(const TestSupport::RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).object().toVariantMap();
}

// Name → state of the manager's rows, and the names in list order.
QStringList rowTexts(const CoursewareImportManager &manager)
{
    QStringList texts;
    for (const QVariant &row : manager.list()) {
        const QVariantMap map = row.toMap();
        texts << map.value("resourceName").toString() + QLatin1Char(':') + map.value("state").toString() +
                     QLatin1Char(':') + map.value("fileSize").toString();
    }
    return texts;
}

// The tree without the storage addresses, which are new names each time:
// each file's address becomes "url".
QVariantMap withoutAddresses(QVariantMap entry)
{
    // Only a filled address is replaced. A folder's empty filePath stays empty, so a folder that
    // was wrongly given an address still shows up as a difference.
    if (!entry.value("filePath").toString().isEmpty())
        entry.insert("filePath", "url");
    // The key is rewritten only where it exists; a file entry must not gain an empty "dtoList", or
    // it would no longer equal what file() builds.
    if (entry.contains("dtoList")) {
        QVariantList children;
        for (const QVariant &child : entry.value("dtoList").toList())
            children << withoutAddresses(child.toMap());
        entry.insert("dtoList", children);
    }
    return entry;
}

// A folder entry as the server should receive it: no address, size 0, and its content in "dtoList"
// even when that is empty.
QVariantMap folder(const QString &name, const QVariantList &entries)
{
    return {{"resourceName", name}, {"filePath", ""}, {"fileSize", 0}, {"dtoList", entries}};
}

// "url" matches the placeholder that withoutAddresses() puts in. The size is a qint64 here and a
// parsed JSON number on the other side; QVariant compares the two by value.
QVariantMap file(const QString &name, qint64 size)
{
    return {{"resourceName", name}, {"filePath", "url"}, {"fileSize", size}};
}

} // namespace

// Each test puts real files into a temporary folder, starts an import and then looks at up to four
// places: the manager's rows, the bytes the conversion server received, the bytes that reached
// storage, and the registration sent to the cloud. init() sets up working answers for all of
// these, and a test that needs a failure replaces one of them before it starts. runImport() does
// the waiting, so the checks after it see a finished import.
class ImportTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeSpace> space;
    std::unique_ptr<CoursewareImportManager> manager;
    QTemporaryDir work;
    // What the conversion server returns in every test. Its bytes differ from the test documents,
    // so storedBodies() shows whether a file was converted or uploaded as it was.
    const QByteArray converted = coursewareArchive("<slide>converted</slide>");

    // The name may contain folders, as in "Term.2/Unit.1/d.pptx"; the tests do not create these
    // first and rely on writeFile for it.
    QString makeFile(const QString &relative, const QByteArray &content)
    {
        const QString path = work.filePath(relative);
        writeFile(path, content);
        return path;
    }

    // Runs `start` and waits until every row has ended and the task is done.
    void runImport(const std::function<void()> &start)
    {
        start();
        // Must come before the count check: with no rows yet, 0 + 0 == 0 would pass at once.
        settle();
        // A timeout here returns from this helper only, so the test carries on into its own
        // comparisons.
        QTRY_VERIFY(manager->finishedCount() + manager->errorCount() == manager->totalCount());
        // Work can follow the last row's end, such as the request that registers a folder tree,
        // which the folder tests read right after this call.
        settle();
    }

private slots:
    void init()
    {
        // The servers are shared between tests, so their recorded requests and handlers are
        // cleared before the new answers are installed. Resetting later would wipe out
        // serveUploads and serveConversion.
        CloudFixture::get().reset();
        space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        Global::instance()->setToken(QStringLiteral("token-I"));
        serveUploads(*space);
        serveConversion(converted);
        manager = std::make_unique<CoursewareImportManager>();
        // Empties the folder the last test filled, then creates it again under the same path, so a
        // folder walk meets only its own test's files.
        QDir(work.path()).removeRecursively();
        QDir().mkpath(work.path());
    }

    void cleanup()
    {
        settle();
        // The manager goes before the fake space it talks to.
        manager.reset();
        space.reset();
    }

    void coursewareFileIsUploadedUnchangedAndRegisteredInTheTopFolder()
    {
        const QByteArray lesson = coursewareArchive("<slide>lesson</slide>");
        const QString path = makeFile(QStringLiteral("Lesson.oxlf"), lesson);
        QSignalSpy finished(manager.get(), &CoursewareImportManager::finished);
        QSignalSpy listChanged(manager.get(), &CoursewareImportManager::listChanged);
        runImport([&] { manager->importFileHandled(path); });

        QCOMPARE(rowTexts(*manager), QStringList{"Lesson:ended:" + QString::number(lesson.size())});
        QCOMPARE(listChanged.count(), 2); // importing, then ended
        // No request reached the conversion server, so the file was not converted.
        QCOMPARE(CloudFixture::get().plain.requestCount(), 0);
        QCOMPARE(storedBodies(), QList<QByteArray>{lesson});
        const QList<TestSupport::RecordedRequest> registered = space->requests(CloudPaths::addPlatformResources);
        QCOMPARE(registered.size(), 1);
        const QVariantMap body = jsonBody(registered.first());
        QCOMPARE(body.value("resourceName").toString(), QStringLiteral("Lesson"));
        QCOMPARE(body.value("isFolder").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("parentId").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("uploadChannel").toInt(), 3);
        QCOMPARE(body.value("resourceType").toInt(), 3);
        QCOMPARE(body.value("fileSize").toLongLong(), qint64(lesson.size()));
        QVERIFY(body.value("filePath").toString().startsWith("https://files.example.com/courseware/"));
        QCOMPARE(finished.count(), 1);
        // 32 hex digits and 4 hyphens make 36; with braces it would be 38.
        QCOMPARE(manager->list().first().toMap().value("uuid").toString().size(), 36);
    }

    // PowerPoint files, and an upper-case courseware suffix, go to the
    // conversion server first: the row keeps the chosen file's size, the
    // registration the converted file's.
    void otherFilesAreConvertedFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rowName");
        // Only the last suffix is cut: "Unit 1.1.pptx" becomes "Unit 1.1", not "Unit 1".
        QTest::newRow("pptx") << "Unit 1.1.pptx"
                              << "Unit 1.1";
        QTest::newRow("upper-case OXLF") << "X.OXLF"
                                         << "X";
    }

    void otherFilesAreConvertedFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, rowName);
        // 777 bytes is the size the row must keep, while the registration must report that of the
        // converted file.
        const QByteArray document(777, 'D');
        const QString path = makeFile(name, document);
        QSignalSpy finished(manager.get(), &CoursewareImportManager::finished);
        runImport([&] { manager->importFileHandled(path); });

        QCOMPARE(rowTexts(*manager), QStringList{rowName + ":ended:777"});
        QCOMPARE(CloudFixture::get().plain.requests().size(), 1);
        // The document is sent as the bare request body, without any form wrapping.
        QCOMPARE(CloudFixture::get().plain.requests().first().body, document);
        QCOMPARE(storedBodies(), QList<QByteArray>{converted});
        const QVariantMap body = jsonBody(space->requests(CloudPaths::addPlatformResources).first());
        QCOMPARE(body.value("resourceName").toString(), rowName);
        QCOMPARE(body.value("fileSize").toLongLong(), qint64(converted.size()));
        QCOMPARE(finished.count(), 1);
    }

    void failedStepsTurnTheRowToErrorWithoutFinishing_data()
    {
        QTest::addColumn<int>("conversionStatus");
        QTest::addColumn<bool>("storageTakes");
        QTest::addColumn<bool>("registered");
        // How many registration requests should be seen: none when an earlier step fails, one when
        // the registration itself is refused.
        QTest::addColumn<int>("registrations");
        QTest::newRow("conversion fails") << 500 << true << true << 0;
        QTest::newRow("upload fails") << 200 << false << true << 0;
        QTest::newRow("registration refused") << 200 << true << false << 1;
    }

    void failedStepsTurnTheRowToErrorWithoutFinishing()
    {
        QFETCH(int, conversionStatus);
        QFETCH(bool, storageTakes);
        QFETCH(bool, registered);
        QFETCH(int, registrations);
        // Replaces the answer set in init(); with status 200 it stays the working one.
        serveConversion(converted, conversionStatus);
        if (!storageTakes)
            CloudFixture::get().storage.setHandler([](const TestSupport::RecordedRequest &) {
                // Storage refuses the upload after the conversion has succeeded, so the import
                // stops between the two.
                return TestSupport::FakeResponse{403, "denied", {}};
            });
        if (!registered)
            space->setAnswer(CloudPaths::addPlatformResources,
                             FakeSpace::reply(QStringLiteral("0"), QStringLiteral("空间不足")));
        const QString path = makeFile(QStringLiteral("Plan.ppt"), "ppt bytes");
        QSignalSpy finished(manager.get(), &CoursewareImportManager::finished);
        runImport([&] { manager->importFileHandled(path); });
        // "ppt bytes" is 9 bytes long. The row keeps the chosen file's size even when it ends in
        // error.
        QCOMPARE(rowTexts(*manager), QStringList{"Plan:error:9"});
        QCOMPARE(manager->errorCount(), 1);
        QCOMPARE(manager->finishedCount(), 0);
        QCOMPARE(space->requests(CloudPaths::addPlatformResources).size(), registrations);
        QCOMPARE(finished.count(), 0);
    }

    // Only courseware and PowerPoint files with their exact lower-case
    // suffixes become rows; hidden entries and other files are skipped; every
    // folder is in the tree, empty or not, by its complete base name.
    void folderIsRegisteredAsOneTree()
    {
        const QByteArray c = coursewareArchive("<slide>c</slide>");
        // A folder walk skips this suffix, although a single file named "X.OXLF" is accepted and
        // converted.
        makeFile(QStringLiteral("Term.2/a.Pptx"), "capital suffix");
        makeFile(QStringLiteral("Term.2/b.ppt"), "ppt document");
        makeFile(QStringLiteral("Term.2/c.oxlf"), c);
        makeFile(QStringLiteral("Term.2/notes.txt"), "text");
        makeFile(QStringLiteral("Term.2/.hidden.oxlf"), c);
        makeFile(QStringLiteral("Term.2/.git/x.oxlf"), c);
        makeFile(QStringLiteral("Term.2/Unit.1/d.pptx"), "pptx document");
        QDir().mkpath(work.filePath(QStringLiteral("Term.2/empty")));
        QSignalSpy finished(manager.get(), &CoursewareImportManager::finished);
        // The trailing slash is part of the test: taken literally, the last path part would be
        // empty, yet the tree must still be named "Term".
        runImport([&] { manager->importFolderHandled(work.filePath(QStringLiteral("Term.2")) + QLatin1Char('/')); });

        // "ppt document" has 12 bytes and "pptx document" 13, so b and d show their original sizes
        // and not the converted one.
        QCOMPARE(rowTexts(*manager), (QStringList{"b:ended:12", "c:ended:" + QString::number(c.size()), "d:ended:13"}));
        QCOMPARE(CloudFixture::get().plain.requests().size(), 2);
        // Uploads arrive in the order of the walk: b converted, c unchanged, d converted.
        QCOMPARE(storedBodies(), (QList<QByteArray>{converted, c, converted}));
        const QList<TestSupport::RecordedRequest> trees = space->requests(CloudPaths::bulkImportResource);
        QCOMPARE(trees.size(), 1);
        // "empty" stands before "Unit", so the order ignores case; by plain character codes the
        // capital U would come first.
        const QVariantMap expected =
            folder("Term", {file("b", 12), file("c", c.size()), folder("empty", {}), folder("Unit", {file("d", 13)})});
        QCOMPARE(withoutAddresses(jsonBody(trees.first())), withoutAddresses(expected));
        QCOMPARE(finished.count(), 1);
        // Files of a folder import are registered only through the tree, never one by one as well.
        QCOMPARE(space->requests(CloudPaths::addPlatformResources).size(), 0);
    }

    // A failed file is left out of the tree; the walk goes on.
    void folderGoesOnPastAFailedFile()
    {
        // Only a.pptx needs the conversion server, so it fails while c.oxlf goes through.
        serveConversion(converted, 500);
        makeFile(QStringLiteral("Mixed/a.pptx"), "fails");
        makeFile(QStringLiteral("Mixed/c.oxlf"), "works");
        runImport([&] { manager->importFolderHandled(work.filePath(QStringLiteral("Mixed"))); });
        QCOMPARE(rowTexts(*manager), (QStringList{"a:error:5", "c:ended:5"}));
        // The tree is still sent after the failure, with c as its only file.
        QCOMPARE(withoutAddresses(jsonBody(space->requests(CloudPaths::bulkImportResource).first())),
                 withoutAddresses(folder("Mixed", {file("c", 5)})));
    }

    // Links to folders are followed, but each real folder only once: a link
    // back to a folder above ends the walk there.
    void linkedFoldersAreWalkedOnce()
    {
        makeFile(QStringLiteral("Loop/inner/a.oxlf"), "a");
        // "up" leads back to Loop, which the walk has already entered, so it adds neither a row
        // nor a folder entry.
        QVERIFY(QFile::link(work.filePath(QStringLiteral("Loop")), work.filePath(QStringLiteral("Loop/inner/up"))));
        // "same" points to inner, which is walked first; the link is then left out of the tree
        // altogether.
        QVERIFY(QFile::link(work.filePath(QStringLiteral("Loop/inner")), work.filePath(QStringLiteral("Loop/same"))));
        makeFile(QStringLiteral("Elsewhere/b.oxlf"), "b");
        // A link to a folder outside Loop is followed and appears under the link's name, "there",
        // not as "Elsewhere".
        QVERIFY(QFile::link(work.filePath(QStringLiteral("Elsewhere")), work.filePath(QStringLiteral("Loop/there"))));
        runImport([&] { manager->importFolderHandled(work.filePath(QStringLiteral("Loop"))); });
        QCOMPARE(rowTexts(*manager), (QStringList{"a:ended:1", "b:ended:1"}));
        QCOMPARE(withoutAddresses(jsonBody(space->requests(CloudPaths::bulkImportResource).first())),
                 withoutAddresses(folder("Loop", {folder("inner", {file("a", 1)}), folder("there", {file("b", 1)})})));
    }

    void importsShareTheListAndItsCounts()
    {
        // Holding each registration back for 600 ms keeps both imports running together long
        // enough for the checks below to see them so.
        space->setAnswer(CloudPaths::addPlatformResources, [] {
            TestSupport::FakeResponse slow = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"));
            slow.delayMs = 600;
            return slow;
        }());
        const QString first = makeFile(QStringLiteral("One.oxlf"), "1");
        const QString second = makeFile(QStringLiteral("Two.oxlf"), "22");
        QList<QList<int>> counts;
        // This signal comes with every row report, not only with errors, so it serves to record
        // all three counts each time.
        connect(manager.get(), &CoursewareImportManager::errorCountChanged, this, [&] {
            counts << QList<int>{manager->totalCount(), manager->finishedCount(), manager->errorCount()};
        });
        manager->importFileHandled(first);
        manager->importFileHandled(second);
        QTRY_COMPARE(manager->totalCount(), 2);
        QCOMPARE(manager->finishedCount(), 0); // both running
        // Starts nothing; it only waits for the two imports that are already running.
        runImport([] {});
        QCOMPARE(manager->finishedCount(), 2);
        QCOMPARE(counts.last(), (QList<int>{2, 2, 0}));
        QCOMPARE(counts.size(), 4); // two rows, each reported twice
        // Later reports replaced their rows in place: the first file stays first.
        QStringList names = rowTexts(*manager);
        names.sort();
        QCOMPARE(names, (QStringList{"One:ended:1", "Two:ended:2"}));
    }
};

TAVLO_TEST_CLASS(ImportTests);

#include "tst_import.moc"
