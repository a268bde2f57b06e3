// Save-as of a file row: the bytes in the chosen file, the row's progress and
// outcome, and what happens when the row, the folder or the disk fail.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "FileSizeLimit.h"
#include "SpaceTestKit.h"
#include "TransferFakes.h"

#include "CloudPaths.h"
#include "FileManager.h"
#include "Global.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SpaceTestKit;
using namespace TransferFakes;
using TestSupport::FakeResponse;

namespace {

// What a row went through: every downloadState and downloadProgress it was given.
struct RowTrace
{
    // Kept with repeats and in signal order; phases() folds them. An empty list means that no
    // state signal came at all, which the test of the vanished rows relies on.
    QStringList states;
    QList<int> progress;
    QElapsedTimer clock;
    // Milliseconds since follow(), -1 while the state has not been seen. A second visit to the
    // state overwrites the first, so this is the time of the last one.
    qint64 successAt = -1;
    qint64 normalAt = -1;
    QList<QMetaObject::Connection> connections;

    // The lambdas hold a pointer to this trace, while the row and the context object can outlive
    // it. Without the disconnect a later signal would write into a dead local. For a row already
    // deleted the connection is gone and disconnect() merely returns false. For the same reason a
    // trace must not be copied or moved once it follows a row.
    ~RowTrace()
    {
        for (const QMetaObject::Connection &connection : qAsConst(connections))
            QObject::disconnect(connection);
    }

    // Records changes from here on, not the state the row already has. To catch the first
    // "downloading" and the first 0, call it before downloadFile().
    void follow(FileModelItem *row, QObject *context)
    {
        clock.start();
        connections << QObject::connect(row, &FileModelItem::downloadStateChanged, context, [this, row] {
            states.append(row->downloadState());
            if (row->downloadState() == QLatin1String("success"))
                successAt = clock.elapsed();
            if (row->downloadState() == QLatin1String("normal"))
                normalAt = clock.elapsed();
        });
        connections << QObject::connect(row, &FileModelItem::downloadProgressChanged, context,
                                        [this, row] { progress.append(row->downloadProgress()); });
    }
    // The states without repeats, in order.
    QStringList phases() const
    {
        // Folds only neighbours: downloading, downloading, success, normal becomes downloading,
        // success, normal. A state that comes back after another one is listed again, so a row
        // that flickers does not pass as a straight run.
        QStringList distinct;
        for (const QString &state : states) {
            if (distinct.isEmpty() || distinct.last() != state)
                distinct.append(state);
        }
        return distinct;
    }
};

// Gives a failed check the whole run of values, such as "0 25 100", instead of a bare false.
QString toText(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(' '));
}

} // namespace

class SaveAsTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeSpace> space;
    std::unique_ptr<FileManager> manager;
    QTemporaryDir work;

    // Looked up anew on each call, because a new listing replaces the rows. The cast is unchecked,
    // so the index has to be one of the listed rows, 0 to 3 after init().
    FileModelItem *row(int index) const { return static_cast<FileModelItem *>(manager->fileModel()->get(index)); }

private slots:
    // The fake space and its folder of four rows, f0 to f3, stand before the manager is made, so
    // its first listing already finds them. The tests use the row indexes without further checks,
    // so init() ends only when all four are listed.
    void init()
    {
        CloudFixture::get().reset();
        space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        Global::instance()->setToken(QStringLiteral("token-S"));
        space->setFolder(QStringLiteral("0"), 4, QStringLiteral("f"));
        // The temporary folder belongs to the class, not to one test. It is emptied and made again
        // because several tests compare its complete listing.
        QDir(work.path()).removeRecursively();
        QDir().mkpath(work.path());
        manager = std::make_unique<FileManager>();
        manager->setResourceType(3);
        QVERIFY(listed(*manager, 4));
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(): the manager goes while the fake space it
        // talks to still stands.
        settle();
        manager.reset();
        space.reset();
    }

    void savesTheExactBytesOverAnExistingFileThenShowsTheOutcomeForTwoSeconds()
    {
        // The length 6 is given because the text begins with a zero byte, at which a plain C
        // string would end. Repeated 5000 times this makes 30000 bytes, and the zero and control
        // bytes would show any treatment of the data as text.
        const QByteArray body = QByteArray("\x00\x01oxlf", 6).repeated(5000);
        serveDownload(*space, FakeResponse{200, body, {}});
        // A percent sign, a space and a hash are what URL encoding or decoding would change. The
        // folder listing at the end proves that the name reached the disk as it is.
        const QString target = work.filePath(QStringLiteral("50% a#b.oxlf"));
        QVERIFY(writeFile(target, "an older and longer file than the new one, which it replaces entirely"));
        RowTrace trace;
        trace.follow(row(2), this);
        QSignalSpy errors(manager.get(), &FileManager::error);

        manager->downloadFile(2, target);
        QTRY_COMPARE(row(2)->downloadState(), QStringLiteral("success"));
        QCOMPARE(readFile(target), body);
        QTRY_COMPARE_WITH_TIMEOUT(row(2)->downloadState(), QStringLiteral("normal"), 4000);
        // The lower bound leaves 100 ms because Qt's default coarse timers may be off by 5
        // percent, which for 2000 ms gives 1900. The upper bound only leaves room for a slow
        // machine.
        QVERIFY2(trace.normalAt - trace.successAt >= 1900 && trace.normalAt - trace.successAt < 4000,
                 qPrintable(QString::number(trace.normalAt - trace.successAt)));
        QCOMPARE(trace.phases(), (QStringList{"downloading", "success", "normal"}));
        QCOMPARE(trace.progress.first(), 0);
        QCOMPARE(trace.progress.last(), 100);
        QCOMPARE(errors.count(), 0);
        // The address was asked for the row's own id, without a token in the download.
        QCOMPARE(space->requests(CloudPaths::downloadResource).size(), 1);
        QVERIFY(space->requests(CloudPaths::downloadResource).first().body.contains("\"f2\""));
        // Hidden files are listed too, so a temporary file left beside the target would fail this,
        // even one with a leading dot.
        QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"50% a#b.oxlf"});
    }

    void failuresShowAnErrorAndKeepWhatWasThere_data()
    {
        // "address" answers the request for the download address, "file" answers the transfer
        // itself, "target" is relative to the work folder, and "phases" are the states expected
        // after folding repeats.
        QTest::addColumn<FakeResponse>("address");
        QTest::addColumn<FakeResponse>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("phases");

        const FakeResponse file{200, "the new bytes", {}};
        // A refusal made by the service in its reply, with code "0" where success has "1". The row
        // with status 500 covers a request that fails as such.
        const FakeResponse refused = FakeSpace::reply(QStringLiteral("0"), QStringLiteral("文件不存在"));
        const QStringList failedTransfer{"downloading", "error", "normal"};
        // No "downloading" when the address never came.
        QTest::newRow("address refused") << refused << file << "old.oxlf" << QStringList{"error", "normal"};
        QTest::newRow("address request fails")
            << FakeResponse{500, "down", {}} << file << "old.oxlf" << QStringList{"error", "normal"};
        QTest::newRow("file missing on the server")
            << FakeResponse() << FakeResponse{404, "", {}} << "old.oxlf" << failedTransfer;
        QTest::newRow("folder missing") << FakeResponse() << file << "missing/folder/new.oxlf" << failedTransfer;
    }

    void failuresShowAnErrorAndKeepWhatWasThere()
    {
        QFETCH(FakeResponse, address);
        QFETCH(FakeResponse, file);
        QFETCH(QString, target);
        QFETCH(QStringList, phases);
        serveDownload(*space, file);
        // A default FakeResponse in the address column means "leave the normal address in place".
        // Only an answer with another status or with a body replaces it, as 500 with "down" does.
        // So this table cannot express an address answer of 200 with an empty body.
        if (address.status != 200 || !address.body.isEmpty())
            space->setAnswer(CloudPaths::downloadResource, address);
        // Written in every case. Where the target is old.oxlf it is the file that must survive; in
        // the missing-folder case it is a bystander, and the final listing must hold it alone.
        QVERIFY(writeFile(work.filePath(QStringLiteral("old.oxlf")), "kept"));
        RowTrace trace;
        trace.follow(row(1), this);
        QSignalSpy errors(manager.get(), &FileManager::error);

        manager->downloadFile(1, work.filePath(target));
        QTRY_COMPARE(row(1)->downloadState(), QStringLiteral("error"));
        QTRY_COMPARE_WITH_TIMEOUT(row(1)->downloadState(), QStringLiteral("normal"), 4000);
        QCOMPARE(trace.phases(), phases);
        QCOMPARE(errors.count(), 0); // no tool tip
        QCOMPARE(readFile(work.filePath(QStringLiteral("old.oxlf"))), QByteArray("kept"));
        // A save into a missing folder has to fail without creating the folder on the way.
        QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("missing"))));
        QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.oxlf"});
    }

    // A disk that takes fewer bytes than came: the old file stays, the row says so.
    void shortWriteIsAnErrorAndKeepsTheOldFile()
    {
        serveDownload(*space, FakeResponse{200, QByteArray(256 * 1024, 'n'), {}});
        const QString target = work.filePath(QStringLiteral("full-disk.oxlf"));
        QVERIFY(writeFile(target, "old"));
        {
            // The body is 256 KiB, so the write has to stop about a quarter of the way. The limit
            // lasts as long as this block, which therefore includes the wait for the outcome:
            // downloadFile() returns before the file is written.
            const TestSupport::FileSizeLimit limit(64 * 1024);
            manager->downloadFile(0, target);
            // Waits for either outcome, so a wrong "success" ends the wait at once and is named by
            // the comparison below, instead of running into the time limit.
            QTRY_VERIFY(row(0)->downloadState() == QLatin1String("error") ||
                        row(0)->downloadState() == QLatin1String("success"));
        }
        QCOMPARE(row(0)->downloadState(), QStringLiteral("error"));
        QCOMPARE(readFile(target), QByteArray("old"));
        // The filter keeps names that contain "full-disk", so a partial file named after the
        // target would appear beside it.
        QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).filter("full-disk"),
                 QStringList{"full-disk.oxlf"});
    }

    // The network layer reports at its own rate (it may drop the first
    // piece's report): the pieces come far enough apart that the others show.
    void progressIsThePercentageOfTheStatedTotal_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<int>("shown");
        // Two pieces of 125 bytes make 250 of 1000, which is 25. The second piece is looked for
        // because the report of the first may be missing.
        QTest::newRow("250 of 1000") << 125 << true << 25;
        // Nine pieces of 111 make 999 bytes, or 99.9 percent, which must be cut to 99: rounding
        // would show 100 while a byte is still to come.
        QTest::newRow("999 of 1000") << 111 << true << 99;
        // No stated total: the percentage stays where it was until the end.
        QTest::newRow("total unknown") << 250 << false << 0;
    }

    void progressIsThePercentageOfTheStatedTotal()
    {
        QFETCH(int, chunk);
        QFETCH(bool, withLength);
        QFETCH(int, shown);
        serveDownload(*space, slowBody(QByteArray(1000, 'p'), chunk, 220, withLength));
        RowTrace trace;
        trace.follow(row(3), this);
        manager->downloadFile(3, work.filePath(QStringLiteral("progress.oxlf")));
        // With pieces of 111 bytes there are ten of them, 220 ms apart, so the transfer alone
        // takes about 2.2 s.
        QTRY_COMPARE_WITH_TIMEOUT(row(3)->downloadState(), QStringLiteral("success"), 8000);
        const QString values = toText(trace.progress);
        QVERIFY2(trace.progress.contains(shown), qPrintable(values));
        // Sorted allows repeats, so the same percentage may be reported twice, but it may not go
        // back.
        QVERIFY2(std::is_sorted(trace.progress.begin(), trace.progress.end()), qPrintable(values));
        QVERIFY2(trace.progress.first() == 0 && trace.progress.last() == 100, qPrintable(values));
        // Zeros and hundreds together must make up the whole list, so no percentage in between was
        // invented.
        if (!withLength) // only the closing report knows the total
            QVERIFY2(trace.progress.count(0) == trace.progress.size() - trace.progress.count(100), qPrintable(values));
        QCOMPARE(readFile(work.filePath(QStringLiteral("progress.oxlf"))), QByteArray(1000, 'p'));
    }

    void twoRowsAtOnceKeepTheirOwnProgressAndFiles()
    {
        serveDownload(*space, slowBody(QByteArray(2000, 'a'), 200, 150));
        manager->downloadFile(0, work.filePath(QStringLiteral("a.oxlf")));
        // The first address has to be asked for before the served body changes; otherwise row 0
        // could be given the file meant for row 3.
        QTRY_COMPARE(space->requests(CloudPaths::downloadResource).size(), 1);
        serveDownload(*space, slowBody(QByteArray(1000, 'b'), 125, 160));
        manager->downloadFile(3, work.filePath(QStringLiteral("b.oxlf")));
        // Attached once both saves are started, so the first values may be missed. That is why the
        // checks below look at membership and order and not at a first value of 0.
        RowTrace a, b;
        a.follow(row(0), this);
        b.follow(row(3), this);
        // Both transfers run at the same time.
        QTRY_VERIFY(row(0)->downloadState() == QLatin1String("downloading") &&
                    row(3)->downloadState() == QLatin1String("downloading") && row(0)->downloadProgress() > 0 &&
                    row(3)->downloadProgress() > 0);
        // The transfers take about 1.5 s (ten pieces at 150 ms) and 1.3 s (eight at 160 ms).
        // Whichever ends first stays at "success" for two seconds, so waiting for one after the
        // other misses neither. New sizes or delays must keep the two ends closer together than
        // that.
        QTRY_COMPARE_WITH_TIMEOUT(row(0)->downloadState(), QStringLiteral("success"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(row(3)->downloadState(), QStringLiteral("success"), 5000);
        QCOMPARE(readFile(work.filePath(QStringLiteral("a.oxlf"))), QByteArray(2000, 'a'));
        QCOMPARE(readFile(work.filePath(QStringLiteral("b.oxlf"))), QByteArray(1000, 'b'));
        // Each row saw only the percentages of its own file: tenths of 2000
        // bytes, eighths of 1000.
        for (int value : qAsConst(a.progress))
            QVERIFY2(value % 10 == 0, qPrintable(QString::number(value)));
        // Halves are cut off: 125 of 1000 is 12.5 and shows 12, 375 shows 37. Apart from 0, 50 and
        // 100 the two rows share no value, so progress sent to the wrong row stands out.
        const QList<int> eighths{0, 12, 25, 37, 50, 62, 75, 87, 100};
        for (int value : qAsConst(b.progress))
            QVERIFY2(eighths.contains(value), qPrintable(QString::number(value)));
        QVERIFY(std::is_sorted(a.progress.begin(), a.progress.end()));
        QVERIFY(std::is_sorted(b.progress.begin(), b.progress.end()));
        QCOMPARE(row(1)->downloadState(), QStringLiteral("normal"));
    }

    // The list is listed again while a save runs: its rows are gone. No other
    // row shows the download, and the file is still written.
    void rowsGoneDuringTheSaveAreNotTouched()
    {
        // Six pieces at 150 ms take about 0.9 s, which leaves time to list the folder again in the
        // middle of the transfer.
        serveDownload(*space, slowBody(QByteArray(1200, 'g'), 200, 150));
        manager->downloadFile(2, work.filePath(QStringLiteral("gone.oxlf")));
        QTRY_COMPARE(row(2)->downloadState(), QStringLiteral("downloading"));
        manager->reSearch();
        QTRY_COMPARE(manager->fileModel()->count(), 4);
        QCOMPARE(ids(manager->fileModel()), (QStringList{"f0", "f1", "f2", "f3"}));
        RowTrace traces[4];
        for (int i = 0; i < 4; ++i)
            traces[i].follow(row(i), this);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(work.filePath(QStringLiteral("gone.oxlf"))), QByteArray(1200, 'g'), 5000);
        QTest::qWait(2300); // past the outcome's time
        for (int i = 0; i < 4; ++i) {
            // Stricter than the state alone, which would miss a row that went to "success" and
            // back within the wait.
            QVERIFY(traces[i].states.isEmpty());
            QCOMPARE(row(i)->downloadState(), QStringLiteral("normal"));
        }
    }
};

TAVLO_TEST_CLASS(SaveAsTests);

#include "tst_saveas.moc"
