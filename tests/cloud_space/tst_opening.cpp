// Opening a courseware row: the cache file's name, a cached copy taken at
// once, a download into the cache with its progress, cancelling, and the
// server fields and disk failures that must not leave a file behind.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "FileSizeLimit.h"
#include "SpaceTestKit.h"
#include "TransferFakes.h"

#include "CloudPaths.h"
#include "CoursewareDownloadManager.h"
#include "Global.h"
#include "model/FileModelItem.h"

#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

using namespace SpaceTestKit;
using namespace TransferFakes;
using TestSupport::FakeResponse;

namespace {

// Expected when the file name is refused, when the server sends an empty file and when the disk
// takes too few bytes. A single map covers these because the manager reports them alike.
const QVariantMap cacheFailure{{"state", 2}, {"code", "下载课件失败"}};

QString tempDir()
{
    return Global::instance()->tempDir();
}

// Everything in the cache folder, hidden files included.
QStringList cacheFiles()
{
    // entryList gives bare names without the folder, and an empty list when the folder does not
    // exist. The isEmpty checks therefore hold whether or not an opening got as far as creating
    // the folder. Subfolders are not listed.
    return QDir(tempDir()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Drives a CoursewareDownloadManager against a fake server and looks at three things: the signals
// it sends, the requests the server saw and the files left in the cache folder. QtTest calls init
// and cleanup around each private slot, and around each data row of a slot, so no row inherits a
// manager, a courseware row or a cached file from the one before. A test usually prepares the
// server's answer, sets the row, attaches its spies and then calls downloadCourseware.
class OpeningTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeSpace> space;
    std::unique_ptr<CoursewareDownloadManager> manager;
    // Owned here and lent to the manager as a raw pointer. A test can therefore delete the row
    // while an opening is running, as a new listing would.
    std::unique_ptr<FileModelItem> item;

    // Builds a row from the three server fields used here and makes it the manager's current one.
    // With an empty updateTime the cache name is just the id, so "first" gives first.oxlf.
    void setRow(const QString &id, const QString &updateTime, const QString &name = QStringLiteral("第一课"))
    {
        // The new row is built before reset deletes the old one. When a test calls this during an
        // opening, the row that opening began with is gone from here on, so the opening must not
        // read it again.
        item.reset(
            FileModelItem::fromEntry({{"id", id}, {"updateTime", updateTime}, {"resourceName", name}}, false, nullptr));
        manager->setFileModelItem(item.get());
    }

private slots:
    // The shared cloud is reset before the FakeSpace is set up on it, so answers and request
    // counts start afresh. The manager comes last, when the token and the empty cache are in
    // place.
    void init()
    {
        CloudFixture::get().reset();
        space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        Global::instance()->setToken(QStringLiteral("token-O"));
        // Removes the folder itself as well as its files. A file left by an earlier row could
        // otherwise be taken as a cached copy, and the expected download would never be requested.
        QDir(tempDir()).removeRecursively();
        manager = std::make_unique<CoursewareDownloadManager>();
    }

    void cleanup()
    {
        // Runs while the manager, the row and the server still exist, and before any of them is
        // taken apart. The manager goes before the row it points to and the server it talks to. A
        // test may already have reset one of them; resetting an empty unique_ptr does nothing.
        settle();
        manager.reset();
        item.reset();
        space.reset();
    }

    // The name comes from the server's id and update time; anything but one
    // plain file name is refused before any request or file.
    void cacheNameFromTheRow_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("updateTime");
        QTest::addColumn<QString>("name"); // empty: refused
        // The id is followed by the digits of the time: "2023-05-04 09:15:02" loses its dashes,
        // blank and colons and becomes 20230504091502, which is put after 123.
        QTest::newRow("id and time") << "123"
                                     << "2023-05-04 09:15:02"
                                     << "12320230504091502.oxlf";
        QTest::newRow("no update time") << "123"
                                        << ""
                                        << "123.oxlf";
        // Tabs are dropped just like blanks: "2023\t05 04" becomes 20230504, and with id 7 the
        // name is 720230504.oxlf.
        QTest::newRow("tabs and blanks") << "7"
                                         << "2023\t05 04"
                                         << "720230504.oxlf";
        QTest::newRow("up a folder") << "../x"
                                     << "2023-05-04 09:15:02"
                                     << "";
        QTest::newRow("a folder") << "a/b"
                                  << "2023"
                                  << "";
        QTest::newRow("a backslash") << "a\\b"
                                     << ""
                                     << "";
        // There is no folder separator here; the leading dot alone is enough for a refusal.
        QTest::newRow("hidden") << ".profile"
                                << ""
                                << "";
        // A slash is not among the characters dropped from the time. It would stay in the name and
        // point into a subfolder, so the name is refused although the id is fine.
        QTest::newRow("a slash in the time") << "9"
                                             << "2023/05/04"
                                             << "";
    }

    void cacheNameFromTheRow()
    {
        QFETCH(QString, id);
        QFETCH(QString, updateTime);
        QFETCH(QString, name);
        // The naming rule is checked by itself first, then again through a whole opening, so that
        // a name refused by the rule is seen to stop the download too.
        QCOMPARE(CoursewareDownloadManager::cacheFileName(id, updateTime), name);
        // The server is ready to deliver for the refused names as well. An error in those rows
        // thus comes from the name and not from a missing answer.
        serveDownload(*space, FakeResponse{200, "PK courseware", {}});
        setRow(id, updateTime);
        // The spies are attached before the call because the manager can signal while
        // downloadCourseware is still running, as it does for a cached copy.
        QSignalSpy errors(manager.get(), &CoursewareDownloadManager::error);
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        manager->downloadCourseware();
        settle();
        if (name.isEmpty()) {
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.first().first().toMap(), cacheFailure);
            QCOMPARE(opened.count(), 0);
            QCOMPARE(CloudFixture::get().cloud.requestCount(), 0);
            QVERIFY(cacheFiles().isEmpty());
            // Joined to the cache folder, the name from id "../x" would land one level up, where
            // cacheFiles does not look. That place is checked separately.
            QVERIFY(!QFileInfo::exists(tempDir() + QStringLiteral("/../x20230504091502.oxlf")));
        } else {
            QCOMPARE(opened.count(), 1);
            QCOMPARE(opened.first().first().toString(), tempDir() + QLatin1Char('/') + name);
            QCOMPARE(cacheFiles(), QStringList{name});
        }
    }

    void cachedCopyOpensDuringTheCallWithoutRequestOrDialog()
    {
        // The name has to match what the row below produces, id 123 plus the digits of its time.
        // With any other name the manager would not find the copy.
        QVERIFY(writeFile(tempDir() + QStringLiteral("/12320230504091502.oxlf"), "cached"));
        setRow(QStringLiteral("123"), QStringLiteral("2023-05-04 09:15:02"), QStringLiteral("缓存的课"));
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        QSignalSpy downloading(manager.get(), &CoursewareDownloadManager::downloadingChanged);
        manager->downloadCourseware();
        QCOMPARE(opened.count(), 1); // before the call returned
        // The signal carries the full path first and then the row's resourceName, which plays no
        // part in the cache file's name.
        QCOMPARE(opened.first(), (QVariantList{tempDir() + QStringLiteral("/12320230504091502.oxlf"), "缓存的课"}));
        settle();
        QCOMPARE(CloudFixture::get().cloud.requestCount(), 0);
        // Not even a change to false is sent, so a dialog bound to this property never flickers
        // for a cached copy.
        QCOMPARE(downloading.count(), 0);
    }

    void changedUpdateTimeDownloadsAgainUnderANewNameAndKeepsTheOld()
    {
        // Same id, older time: this copy is 520230101080000.oxlf, while the row asks for
        // 520230601080000.oxlf. The differing name is what makes the manager download again.
        QVERIFY(writeFile(tempDir() + QStringLiteral("/520230101080000.oxlf"), "old copy"));
        const QByteArray body = "new copy of the courseware";
        serveDownload(*space, FakeResponse{200, body, {}});
        setRow(QStringLiteral("5"), QStringLiteral("2023-06-01 08:00:00"));
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        QList<bool> shown;
        connect(manager.get(), &CoursewareDownloadManager::downloadingChanged, this,
                [&] { shown << manager->downloading(); });
        manager->downloadCourseware();
        QTRY_COMPARE(opened.count(), 1);
        const QString path = tempDir() + QStringLiteral("/520230601080000.oxlf");
        QCOMPARE(opened.first().first().toString(), path);
        QCOMPARE(readFile(path), body);
        QCOMPARE(readFile(tempDir() + QStringLiteral("/520230101080000.oxlf")), QByteArray("old copy"));
        QCOMPARE(shown, (QList<bool>{true, false}));
        // The quotes are part of the match, so a 5 inside some longer number in the request does
        // not count.
        QVERIFY(space->requests(CloudPaths::downloadResource).first().body.contains("\"5\""));
        QCOMPARE(cacheFiles().size(), 2);
    }

    void failuresReachErrorAndLeaveNoFile_data()
    {
        // An opening takes two steps, asking for the file's address and then fetching the file.
        // Each has its own column, so a row can make either one fail. A default FakeResponse in
        // the address column means the address request succeeds.
        QTest::addColumn<FakeResponse>("address");
        QTest::addColumn<FakeResponse>("file");
        QTest::addColumn<QVariantMap>("err");
        QTest::addColumn<bool>("showsDialog");
        const QVariantMap refused{{"state", "403"}, {"code", "没有权限"}};
        // The refusal comes before there is anything to transfer, so the dialog is not shown in
        // this row. In the two rows below the address is granted and the failure comes with the
        // file.
        QTest::newRow("address refused") << FakeSpace::reply(QStringLiteral("403"), QStringLiteral("没有权限"))
                                         << FakeResponse{200, "x", {}} << refused << false;
        QTest::newRow("file missing") << FakeResponse() << FakeResponse{404, "", {}}
                                      << QVariantMap{{"state", "2"}, {"code", "网络异常"}} << true;
        // A 200 without any bytes counts as a failure. It gives the cache error and not the
        // network error of the 404 above.
        QTest::newRow("empty body") << FakeResponse() << FakeResponse{200, "", {}} << cacheFailure << true;
    }

    void failuresReachErrorAndLeaveNoFile()
    {
        QFETCH(FakeResponse, address);
        QFETCH(FakeResponse, file);
        QFETCH(QVariantMap, err);
        QFETCH(bool, showsDialog);
        // Sets up a working address together with the row's file answer; a row with its own
        // address answer then replaces the first part.
        serveDownload(*space, file);
        if (!address.body.isEmpty())
            space->setAnswer(CloudPaths::downloadResource, address);
        setRow(QStringLiteral("8"), QStringLiteral("2023-01-01 00:00:00"));
        QSignalSpy errors(manager.get(), &CoursewareDownloadManager::error);
        QList<bool> shown;
        connect(manager.get(), &CoursewareDownloadManager::downloadingChanged, this,
                [&] { shown << manager->downloading(); });
        manager->downloadCourseware();
        QTRY_COMPARE(errors.count(), 1);
        QVariantMap got = errors.first().first().toMap();
        // Just state and code are compared. Removing a key that is not there does nothing, so this
        // suits errors with and without data.
        got.remove(QStringLiteral("data"));
        QCOMPARE(got, err);
        QCOMPARE(shown.contains(true), showsDialog);
        QCOMPARE(shown.last(), false); // hidden before the error
        QVERIFY(!manager->downloading());
        QVERIFY(cacheFiles().isEmpty());
    }

    // Two openings overlap and one is refused: the dialog shows exactly
    // while a transfer runs, whichever ends first.
    void overlappingOpeningsEachHideTheDialogTheyShowed_data()
    {
        QTest::addColumn<bool>("firstRefused");
        QTest::addColumn<int>("firstAddressDelay");
        QTest::addColumn<bool>("secondAfterTheDialogShows");
        QTest::addColumn<bool>("shownAtTheRefusal");
        // The first address takes 1500 ms while the second is refused without delay, so no
        // transfer has begun at the refusal and the dialog is still hidden.
        QTest::newRow("second refused before the first's transfer") << false << 1500 << false << false;
        // The second opening waits for the dialog, so its refusal arrives in the middle of the
        // first's transfer and must leave the dialog open.
        QTest::newRow("second refused during the first's transfer") << false << 0 << true << true;
        // The roles are swapped: the second is granted at once and is transferring when the
        // first's refusal arrives after 800 ms.
        QTest::newRow("first refused during the second's transfer") << true << 800 << false << true;
    }

    void overlappingOpeningsEachHideTheDialogTheyShowed()
    {
        QFETCH(bool, firstRefused);
        QFETCH(int, firstAddressDelay);
        QFETCH(bool, secondAfterTheDialogShows);
        QFETCH(bool, shownAtTheRefusal);
        // The slow body keeps the transfer running long enough for the other opening's refusal to
        // fall inside it. The returned address goes into the granted reply below.
        const QString address = serveDownload(*space, slowBody(QByteArray(3000, 'o'), 300, 150));
        FakeResponse refused = FakeSpace::reply(QStringLiteral("403"), QStringLiteral("没有权限"));
        FakeResponse granted = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"), address);
        (firstRefused ? refused : granted).delayMs = firstAddressDelay;
        // Answers are chosen by the quoted id in the request, so each opening gets its own reply
        // whatever order the requests arrive in.
        space->setAnswerFor(CloudPaths::downloadResource, "\"first\"", firstRefused ? refused : granted);
        space->setAnswerFor(CloudPaths::downloadResource, "\"second\"", firstRefused ? granted : refused);

        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        QList<bool> shown;
        connect(manager.get(), &CoursewareDownloadManager::downloadingChanged, this,
                [&] { shown << manager->downloading(); });
        // Records the dialog's state at the moment of the error; read after the test has waited,
        // it would be false in each row.
        QList<bool> shownAtError;
        connect(manager.get(), &CoursewareDownloadManager::error, this,
                [&] { shownAtError << manager->downloading(); });

        setRow(QStringLiteral("first"), QString());
        manager->downloadCourseware();
        if (secondAfterTheDialogShows)
            QTRY_VERIFY(manager->downloading());
        // Also deletes the first row while its opening is still under way.
        setRow(QStringLiteral("second"), QString());
        manager->downloadCourseware();
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 8000);
        settle();
        // Comparing the whole list also proves that exactly one error came.
        QCOMPARE(shownAtError, QList<bool>{shownAtTheRefusal});
        QCOMPARE(opened.first().first().toString(),
                 tempDir() + (firstRefused ? QStringLiteral("/second.oxlf") : QStringLiteral("/first.oxlf")));
        // One show and one hide for both openings together: the refused one added no change of its
        // own.
        QCOMPARE(shown, (QList<bool>{true, false}));
        QVERIFY(!manager->downloading());
    }

    // A disk that takes fewer bytes than came: no short file that a later
    // opening would take as complete.
    void shortWriteLeavesNoCacheFile()
    {
        // 300 KiB are sent against a limit of 100 KiB, so the write fails part of the way through,
        // after the download itself has gone well.
        serveDownload(*space, FakeResponse{200, QByteArray(300 * 1024, 'c'), {}});
        setRow(QStringLiteral("9"), QString());
        QDir().mkpath(tempDir());
        QSignalSpy errors(manager.get(), &CoursewareDownloadManager::error);
        {
            const TestSupport::FileSizeLimit limit(100 * 1024);
            manager->downloadCourseware();
            // The error is awaited inside the block, since the limit must still hold when the file
            // is written. It ends with the block, before the results are compared.
            QTRY_COMPARE(errors.count(), 1);
        }
        QCOMPARE(errors.first().first().toMap(), cacheFailure);
        QVERIFY(cacheFiles().isEmpty());
    }

    void closingTheDialogCancelsAndLeavesNoFile()
    {
        serveDownload(*space, slowBody(QByteArray(4000, 'k'), 200, 150));
        setRow(QStringLiteral("10"), QStringLiteral("2023-01-01 00:00:00"));
        QSignalSpy errors(manager.get(), &CoursewareDownloadManager::error);
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        manager->downloadCourseware();
        QTRY_VERIFY(manager->downloading());
        // Lets the transfer run for a while, so that the cancel meets a download in progress and
        // not one just starting.
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        manager->cancelCourseware();
        QTRY_COMPARE(errors.count(), 1);
        // The whole body takes far longer than a second to arrive, so an error within that time
        // shows that the transfer was cut off.
        QVERIFY2(clock.elapsed() < 1000, "the rest of the body was not waited for");
        // Cancelling is reported through the error signal too, with a state of its own that tells
        // it from the failures above.
        QCOMPARE(errors.first().first().toMap(), (QVariantMap{{"state", "3"}, {"code", "取消下载"}}));
        QVERIFY(!manager->downloading());
        QCOMPARE(opened.count(), 0);
        settle();
        QVERIFY(cacheFiles().isEmpty());
        // A cancel with nothing running does nothing.
        manager->cancelCourseware();
        // Gives a wrongly sent second error time to arrive before the count is checked again.
        settle();
        QCOMPARE(errors.count(), 1);
    }

    // The plug-in goes (and its manager with it) while a courseware is
    // still arriving: the transfer ends with the manager, whose downloader
    // its task was using, and no file is left.
    void droppingTheManagerEndsItsDownload()
    {
        // 100 bytes every 100 ms make about 8 seconds for 8000 bytes. That is well beyond the 3
        // seconds allowed below, so a download that simply ran to its end would fail the test.
        serveDownload(*space, slowBody(QByteArray(8000, 'd'), 100, 100));
        setRow(QStringLiteral("13"), QStringLiteral("2023-01-01 00:00:00"));
        manager->downloadCourseware();
        QTRY_VERIFY(manager->downloading());
        QTest::qWait(300);
        manager.reset();
        // waitForDone returns false when the time runs out. It blocks this thread without running
        // its event loop, so a task still in the pool has to end without any event being handled
        // here.
        QVERIFY2(QThreadPool::globalInstance()->waitForDone(3000), "the download went on without its manager");
        settle();
        QVERIFY(cacheFiles().isEmpty());
    }

    // The first report only starts the clock; later ones update the
    // properties at most once a second.
    void progressUpdatesAtMostOnceASecond()
    {
        // 3200 bytes at 100 per 100 ms take a little over 3 seconds, enough for the two or more
        // updates asked for below at one a second.
        serveDownload(*space, slowBody(QByteArray(3200, 'q'), 100, 100));
        setRow(QStringLiteral("11"), QString());
        QElapsedTimer clock;
        QList<qint64> updates;
        QList<int> percentages;
        // Times are measured from the moment the dialog shows, not from the call, so the address
        // request is left out.
        connect(manager.get(), &CoursewareDownloadManager::downloadingChanged, this, [&] {
            if (manager->downloading())
                clock.start();
        });
        connect(manager.get(), &CoursewareDownloadManager::remainingTimeChanged, this, [&] {
            // Leaves out changes sent while the dialog is hidden or before any byte was counted,
            // such as a reset of the values; those are not progress updates.
            if (manager->downloading() && manager->received() > 0) {
                updates << clock.elapsed();
                percentages << manager->downloadProgress();
            }
        });
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        manager->downloadCourseware();
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 8000);
        QVERIFY2(updates.size() >= 2, qPrintable(QString::number(updates.size())));
        QVERIFY(updates.first() >= 1000);
        for (int i = 1; i < updates.size(); ++i)
            QVERIFY2(updates.at(i) - updates.at(i - 1) >= 1000, qPrintable(QString::number(updates.at(i))));
        // Equal neighbours are allowed; the percentage just must not go back.
        QVERIFY(std::is_sorted(percentages.begin(), percentages.end()));
        QVERIFY(percentages.first() > 0);
        QCOMPARE(manager->total(), qint64(3200));
        // About 1000 bytes a second come; what is left takes a few seconds at most.
        QVERIFY2(manager->speed() > 200 && manager->speed() < 3000, qPrintable(QString::number(manager->speed())));
        // Read after the transfer has ended: the last values stay in place and are not cleared on
        // success.
        QVERIFY(manager->remainingTime() >= 0 && manager->remainingTime() <= 10);
    }

    void unknownTotalKeepsTheValuesReadable()
    {
        // The last argument makes the server leave out the body's length, so the manager cannot
        // work out a percentage or a remaining time.
        serveDownload(*space, slowBody(QByteArray(2400, 'u'), 100, 100, false));
        setRow(QStringLiteral("12"), QString());
        QList<int> percentages;
        connect(manager.get(), &CoursewareDownloadManager::downloadProgressChanged, this,
                [&] { percentages << manager->downloadProgress(); });
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        manager->downloadCourseware();
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 8000);
        QVERIFY(percentages.size() >= 2); // reset, then at least one update
        // The change signal is sent although the value stays 0. With no total to divide by, 0
        // stands for unknown, while received still counts the bytes.
        for (int value : qAsConst(percentages))
            QCOMPARE(value, 0);
        QCOMPARE(manager->total(), qint64(0));
        QCOMPARE(manager->remainingTime(), 0);
        QVERIFY(manager->received() > 0);
    }

    // The row is deleted by a new listing during the opening: what it said at
    // the start is used.
    void deletedRowStillOpensWithItsCopiedValues()
    {
        serveDownload(*space, slowBody(QByteArray(600, 'd'), 200, 150));
        setRow(QStringLiteral("13"), QStringLiteral("2023-02-02 02:02:02"), QStringLiteral("被删的行"));
        QSignalSpy opened(manager.get(), &CoursewareDownloadManager::downloadCoursewareSuccess);
        manager->downloadCourseware();
        // Deleted straight after the call, before the slow body can have arrived. The path and
        // title checked below can therefore come just from values copied when the opening began.
        item.reset();
        // The manager notices the deletion by itself and gives null, not a dangling pointer.
        QCOMPARE(manager->fileModelItem(), nullptr);
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.first(), (QVariantList{tempDir() + QStringLiteral("/1320230202020202.oxlf"), "被删的行"}));
        // With no row set, an opening does nothing.
        manager->downloadCourseware();
        settle();
        // The one request is the first opening's; the call without a row did not reach the server.
        QCOMPARE(space->requests(CloudPaths::downloadResource).size(), 1);
    }
};

TAVLO_TEST_CLASS(OpeningTests);

#include "tst_opening.moc"
