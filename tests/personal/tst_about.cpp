// The about and update dialogs: the update check, the installer download and
// its start through the desktop's opener.
#include "SelvikFixture.h"

#include "SelvikInterface.h"

#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

using namespace SelvikFixture;
using TestSupport::FakeResponse;

namespace {

const QString updatePath = QStringLiteral("/version/terminalproduct/getLatestInstaller");
// 30 bytes, the unit for the sizes below. Two of them are control bytes, so a transfer that alters
// anything but text shows up in the comparison.
const QByteArray installerBytes("#!installer\n\x01\x02 the new version");

QObject *aboutManager()
{
    return manager("AboutManager");
}

QString state()
{
    return aboutManager()->property("downloadState").toString();
}

QString installPackDir()
{
    return global()->property("installPackDir").toString();
}

// The name goes into the address as it is. A name with spaces or a semicolon needs
// percent-encoding first, as checkAndDownload does.
QString downloadUrl(const QString &name)
{
    return CloudFixture::get().cloud.baseUrl().toString() + QStringLiteral("/files/") + name;
}

// The update server names a version, its installer and where to fetch it.
void serveCheck(const QString &versionCode, const QString &fileName = QStringLiteral("setup"),
                const QString &fileStyle = QStringLiteral("deb"), const QString &url = QString())
{
    // A null url, the default, stands for the installer on the fake cloud server. The test is
    // isNull and not isEmpty, so a caller can still have an empty address served by passing a
    // non-null empty string.
    serve(updatePath, ok(QVariantMap{{"versionName", "V2.1.0"},
                                     {"versionCode", versionCode},
                                     {"description", "1. 新增课件同步\n2. 修复若干问题"},
                                     {"downloadUrl", url.isNull() ? downloadUrl("setup.deb") : url},
                                     {"fileName", fileName},
                                     {"fileStyle", fileStyle}}));
}

void serveInstaller(const FakeResponse &response = FakeResponse{200, installerBytes, {}})
{
    serve(QStringLiteral("/files/setup.deb"), response);
}

// The installer `repeats` times over, in pieces of 64 bytes `intervalMs` apart.
FakeResponse slowInstaller(int repeats, int intervalMs)
{
    // The repeats and the interval set how long a transfer lasts. With 64 repeats the body is 64 *
    // 30 = 1920 bytes, which makes 30 pieces; at 100 ms each that is about three seconds in which
    // a test can look at the running download.
    FakeResponse slow{200, installerBytes.repeated(repeats), {}};
    slow.chunkSize = 64;
    slow.chunkIntervalMs = intervalMs;
    return slow;
}

// The check through the about dialog's button, as the teacher does it.
QQuickWindow *checkThroughAbout()
{
    // Returns null if the about dialog never appears. A newer version hides that dialog again
    // before this returns, so callers that expect an update look at the update dialog instead of
    // the returned window's visibility.
    showCard();
    click(item("cardAbout"));
    QQuickWindow *about = window("aboutDlg");
    if (!about || !QTest::qWaitForWindowExposed(about))
        return nullptr;
    click(item("checkUpdate"));
    settle();
    return about;
}

// A newer version and its update dialog on screen.
QQuickWindow *openUpdate()
{
    // One above the 200000 that init() sets as the running version, which is the smallest step
    // that counts as newer. This replaces whatever check answer was served before, so a test with
    // its own file name or address has to do these steps itself.
    serveCheck(QStringLiteral("200001"));
    checkThroughAbout();
    QQuickWindow *update = window("updateDlg");
    return update && QTest::qWaitForWindowExposed(update) ? update : nullptr;
}

QObject *downloader()
{
    // Finds the download object among the manager's direct children by its class name, so this
    // file needs no declaration of the type. The result is null when no such child exists, and
    // callers check for that.
    const QList<QObject *> children = aboutManager()->children();
    for (QObject *child : children) {
        if (qstrcmp(child->metaObject()->className(), "DownloadReq") == 0)
            return child;
    }
    return nullptr;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that is missing or can't be opened reads as empty, so comparing the result with the
    // installer's bytes fails without a separate existence check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs this executable as an about child (see runAboutChild) to its end.
bool finishChild(QProcess &child, const QStringList &arguments)
{
    // The child writes straight to this process's output, so the message from stoppedAt appears in
    // the test log beside the failed check.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--about-child")} + arguments);
    // False when the child did not start or was still running after 60 seconds. True says nothing
    // about success: the caller still has to look at the exit status and the exit code.
    return child.waitForFinished(60000);
}

} // namespace

// Drives the about and update dialogs by clicking, and checks the result in the manager's
// properties, the visible items, the requests the servers recorded and the install folder. The
// tests share one loaded plug-in and therefore one about manager, so init() and cleanup() have to
// bring its version, state and folder back to a known start. What would end the event loop or
// destroy the manager is written to run in a child process.
class AboutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir bin;

private slots:
    void init()
    {
        // Comes before anything is served, since the tests count requests from zero and set up
        // their own answers.
        resetServers();
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        root()->setVersionCode(QStringLiteral("200000"));
        root()->setParentRect(QRect(100, 50, 1457, 826));
        // An installer left by an earlier test would make a download look finished that never
        // wrote a file. This also removes the folder that one test puts at the installer's own
        // path.
        QDir(installPackDir()).removeRecursively();
    }

    void cleanup()
    {
        // Ends a transfer that a test left running, before the state and progress are put back;
        // otherwise it could go on reporting into the next test.
        QMetaObject::invokeMethod(aboutManager(), "cancel");
        hideAll();
        // Needed even after cancel: a finished download keeps its "success" across hiding the
        // dialog and a new check, so the next test would start with the wrong view.
        aboutManager()->setProperty("downloadState", QStringLiteral("normal"));
        aboutManager()->setProperty("downloadProgress", 0);
    }

    void aboutShowsTheRunningVersion()
    {
        root()->setVersionName(QStringLiteral("V2.0.1"));
        showCard();
        click(item("cardAbout"));
        QQuickWindow *about = window("aboutDlg");
        QVERIFY(QTest::qWaitForWindowExposed(about));
        // The dialog is centred on the parent rectangle, whose centre is (828, 462). QRect works
        // in whole pixels, so a window with an odd or even size may land one pixel off, and that
        // much is allowed.
        QVERIFY((about->geometry().center() - QRect(100, 50, 1457, 826).center()).manhattanLength() <= 1);
        QCOMPARE(item("runningVersion")->property("text").toString(), QStringLiteral("V2.0.1"));
        grab(about, QStringLiteral("about"));

        // The answer is held back for 600 ms, which leaves time to see the checking view and take
        // the picture after 200 ms. The version equals the running one, so the dialog returns to
        // its information view and no update dialog takes over.
        FakeResponse slow = ok(QVariantMap{{"versionCode", "200000"}});
        slow.delayMs = 600;
        serve(updatePath, slow);
        click(item("checkUpdate"));
        QVERIFY(item("checkingView")->isVisible());
        QVERIFY(!item("aboutInfo")->isVisible());
        QTest::qWait(200);
        grab(about, QStringLiteral("about-checking"));
        QTRY_VERIFY(item("aboutInfo")->isVisible());
    }

    // The running version is 200000. The codes count as numbers and only a greater one is an
    // update: 200001 is, 200000 and 199999 are not. Text that is no whole number, such as "2.1.0"
    // or an empty code, also means no update.
    void checkResult_data()
    {
        QTest::addColumn<QString>("serverCode");
        QTest::addColumn<bool>("newer");
        QTest::newRow("one above") << QStringLiteral("200001") << true;
        QTest::newRow("equal") << QStringLiteral("200000") << false;
        QTest::newRow("smaller") << QStringLiteral("199999") << false;
        QTest::newRow("not a number") << QStringLiteral("2.1.0") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void checkResult()
    {
        QFETCH(QString, serverCode);
        QFETCH(bool, newer);
        serveCheck(serverCode);
        QQuickWindow *about = checkThroughAbout();
        QVERIFY(about);
        // Exactly one of the two dialogs is left on screen: the update dialog for a newer version,
        // the about dialog with its tip otherwise.
        QCOMPARE(window("updateDlg")->isVisible(), newer);
        QCOMPARE(about->isVisible(), !newer);
        const TestSupport::RecordedRequest check = requestsTo(updatePath).first();
        QCOMPARE(check.query.queryItemValue("perms", QUrl::FullyDecoded), QStringLiteral("linux:bralen:tavlo2"));
        QCOMPARE(check.query.queryItemValue("versionCode"), QStringLiteral("200000"));
        // The update check goes out without the login token, even though a user is logged in.
        QVERIFY(!check.headers.contains("token"));
        if (newer) {
            QCOMPARE(item("newVersion")->property("text").toString(), QStringLiteral("发现新版本(V2.1.0)"));
            grab(window("updateDlg"), QStringLiteral("update-normal"));
        } else {
            QCOMPARE(item("aboutToolTip")->property("text").toString(), QStringLiteral("当前是最新版本"));
        }
    }

    // A refusal shows the text the server put in its code field. A reply with HTTP status 500 has
    // no such text, so the general network message appears instead.
    void failedCheckShowsItsCode_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << reply({{"state", "0"}, {"code", "服务维护中"}}) << QStringLiteral("服务维护中");
        QTest::newRow("server error") << FakeResponse::json("{}", 500) << QStringLiteral("网络异常");
        QTest::newRow("106 is no expired login here")
            << reply({{"state", "106"}, {"code", "过期"}}) << QStringLiteral("过期");
    }

    void failedCheckShowsItsCode()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        serve(updatePath, answer);
        // The spy is set up before the check, so an expired-login signal sent during it would be
        // counted. State 106 must produce none here: the tip is the whole reaction, and the
        // teacher stays logged in.
        QSignalSpy overdue(root(), &SelvikInterface::loginOverdue);
        QQuickWindow *about = checkThroughAbout();
        QVERIFY(about && about->isVisible());
        QCOMPARE(item("aboutToolTip")->property("text").toString(), shown);
        QVERIFY(item("aboutInfo")->isVisible());
        QVERIFY(!window("updateDlg")->isVisible());
        QCOMPARE(overdue.count(), 0);
    }

    void installerLandsInTheInstallPackFolder_data()
    {
        QTest::addColumn<QByteArray>("earlier"); // null: no folder at all
        QTest::newRow("folder missing") << QByteArray();
        QTest::newRow("earlier installer replaced") << QByteArray("old installer");
    }

    void installerLandsInTheInstallPackFolder()
    {
        QFETCH(QByteArray, earlier);
        const QString target = installPackDir() + QStringLiteral("/setup.deb");
        // Null and empty differ here: a null value leaves the folder missing, so the download has
        // to create it, while the other row writes an older file that the download has to replace.
        if (!earlier.isNull()) {
            QDir().mkpath(installPackDir());
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        serveInstaller();
        QQuickWindow *update = openUpdate();
        QVERIFY(update);
        click(item("updateNow"));
        // Compared without waiting: the state changes within the click itself, before a byte has
        // arrived.
        QCOMPARE(state(), QStringLiteral("downloading"));
        QTRY_COMPARE(state(), QStringLiteral("success"));
        QCOMPARE(readAll(target), installerBytes);
        QVERIFY(item("successView")->isVisible());
        // The installer's address comes from the server's answer, so the login token must not
        // travel with this request either.
        QVERIFY(requestsTo("/files/setup.deb").first().header("token").isEmpty());
        grab(update, QStringLiteral("update-success"));

        // A new check keeps the finished download's view.
        update->hide();
        serveCheck(QStringLiteral("200001"));
        checkThroughAbout();
        QVERIFY(QTest::qWaitForWindowExposed(update));
        QCOMPARE(state(), QStringLiteral("success"));
    }

    // Feeds made-up figures into the running download and checks the state, the number, the text
    // and the bar after each. Percentages are cut, not rounded: 2047 of 2048 gives 99 and 1 of
    // 2048 gives 0. A total of 0 or -1 is an unknown size and keeps the last value, which is why
    // 99 appears three times in a row. More than the total stops at 100.
    void progressInWholePercent()
    {
        serveInstaller(slowInstaller(64, 100));
        QQuickWindow *update = openUpdate();
        QVERIFY(update);
        click(item("updateNow"));
        QVERIFY(item("downloadingView")->isVisible());
        QObject *req = downloader();
        QVERIFY(req);
        struct Report
        {
            qint64 received, total;
            int percent;
        };
        for (const Report &report : {Report{512, 2048, 25}, Report{2047, 2048, 99}, Report{100, 0, 99},
                                     Report{100, -1, 99}, Report{4096, 2048, 100}, Report{1, 2048, 0}}) {
            // Emits the download object's own signal by name and within this call, so the figures
            // are the chosen ones and not those of the slow transfer behind it.
            QMetaObject::invokeMethod(req, "downloadProgress", Qt::DirectConnection, Q_ARG(qint64, report.received),
                                      Q_ARG(qint64, report.total));
            QCOMPARE(state(), QStringLiteral("downloading"));
            QCOMPARE(aboutManager()->property("downloadProgress").toInt(), report.percent);
            QCOMPARE(item("progressText")->property("text").toString(),
                     QStringLiteral("正在下载资源%1%").arg(report.percent));
            // The full bar is 284 wide, so 25 percent gives 71.
            QCOMPARE(item("progressFill")->width(), 284.0 * report.percent / 100);
            if (report.percent == 25)
                grab(update, QStringLiteral("update-downloading"));
        }
        click(item("cancelDownload"));
        QTRY_COMPARE(state(), QStringLiteral("normal"));
        QCOMPARE(aboutManager()->property("downloadProgress").toInt(), 0);
        QVERIFY(update->isVisible());
        // Cancelling leaves no partial installer behind, although part of the body may have
        // arrived by then.
        QVERIFY(!QFileInfo::exists(installPackDir() + QStringLiteral("/setup.deb")));
    }

    void closingCancelsNotNowOnlyCloses()
    {
        serveInstaller(slowInstaller(64, 100));
        QQuickWindow *update = openUpdate();
        QVERIFY(update);
        click(item("notNow"));
        QTRY_VERIFY(!update->isVisible());
        // Gives a wrongly started download time to reach the server before the count is checked
        // for zero.
        settle();
        QCOMPARE(state(), QStringLiteral("normal"));
        QCOMPARE(requestsTo("/files/setup.deb").size(), 0);

        update = openUpdate();
        click(item("updateNow"));
        // Waits until the request has reached the server, so closing the dialog interrupts a
        // transfer that is really under way and not one that has yet to begin.
        QTRY_COMPARE(requestsTo("/files/setup.deb").size(), 1);
        click(item("updateClose"));
        QTRY_COMPARE(state(), QStringLiteral("normal"));
        QVERIFY(!update->isVisible());
        QCOMPARE(aboutManager()->property("downloadProgress").toInt(), 0);
    }

    void minimisingKeepsTheDownloadGoing()
    {
        // 16 * 30 = 480 bytes in 8 pieces, 60 ms apart: about half a second, long enough to
        // minimise the window while the download runs.
        serveInstaller(slowInstaller(16, 60));
        QQuickWindow *update = openUpdate();
        QVERIFY(update);
        click(item("updateNow"));
        click(item("minimise"));
        QTRY_COMPARE(update->windowState(), Qt::WindowMinimized);
        QCOMPARE(state(), QStringLiteral("downloading"));
        QTRY_COMPARE(state(), QStringLiteral("success"));
        QCOMPARE(readAll(installPackDir() + QStringLiteral("/setup.deb")), installerBytes.repeated(16));
        // The window is shared with the tests that follow, which expect to find it in its normal
        // state.
        update->showNormal();
    }

    void aFailedDownloadOffersAnotherTry()
    {
        serveInstaller(FakeResponse{404, QByteArray("missing"), {}});
        QQuickWindow *update = openUpdate();
        QVERIFY(update);
        click(item("updateNow"));
        QTRY_COMPARE(state(), QStringLiteral("error"));
        QVERIFY(item("errorView")->isVisible());
        QCOMPARE(item("errorLine")->property("text").toString(), QStringLiteral("下载失败，是否重新下载？"));
        grab(update, QStringLiteral("update-error"));

        serveInstaller();
        // The retry uses the address from the earlier check. It is a second request to the same
        // path, which now answers with the installer, hence the count of two.
        click(item("downloadAgain"));
        QTRY_COMPARE(state(), QStringLiteral("success"));
        QCOMPARE(requestsTo("/files/setup.deb").size(), 2);
    }

    // Three ways to end without a usable file although the check succeeded: a body of no bytes, a
    // target that can't be opened for writing, and a redirect from https to plain http.
    void nothingUsableIsNoInstaller_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("empty body") << FakeResponse{200, QByteArray(), {}} << false;
        QTest::newRow("target cannot be written") << FakeResponse{200, installerBytes, {}} << true;
        const QByteArray plainAddress =
            QStringLiteral("http://127.0.0.1:%1/files/setup.deb").arg(CloudFixture::get().plain.port()).toLatin1();
        QTest::newRow("redirect to plain http")
            << FakeResponse{302, QByteArray(), {{"Location", plainAddress}}} << false;
    }

    void nothingUsableIsNoInstaller()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, folderInTheWay);
        const QString target = installPackDir() + QStringLiteral("/setup.deb");
        // Creates a folder named setup.deb at the very path the installer should get, so writing
        // the file there has to fail.
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(target));
        serveInstaller(answer);
        QVERIFY(openUpdate());
        click(item("updateNow"));
        QTRY_COMPARE(state(), QStringLiteral("error"));
        QCOMPARE(QFileInfo(target).isFile(), false);
        // The redirect points at the fixture's own plain server, so a client that followed it
        // would be counted here.
        QCOMPARE(CloudFixture::get().plain.requestCount(), 0);
    }

    // One row for each rule on the server's answer: the name may hold no path part, no backslash
    // and no leading dot and may not be empty, the style must be a known one, and the address must
    // be https. The other fields of a row stay valid, so the field under test is what causes the
    // refusal.
    void unsafeInstallerNamesAndAddressesFetchNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fileStyle");
        QTest::addColumn<QString>("url");
        const QString https = downloadUrl("setup.deb");
        QTest::newRow("parent folder") << QStringLiteral("../setup") << QStringLiteral("deb") << https;
        QTest::newRow("folder in the name") << QStringLiteral("a/setup") << QStringLiteral("deb") << https;
        QTest::newRow("backslash") << QStringLiteral("a\\setup") << QStringLiteral("deb") << https;
        QTest::newRow("empty name") << QString() << QStringLiteral("deb") << https;
        QTest::newRow("hidden name") << QStringLiteral(".setup") << QStringLiteral("deb") << https;
        QTest::newRow("unknown style") << QStringLiteral("setup") << QStringLiteral("sh") << https;
        QTest::newRow("style with a path") << QStringLiteral("setup") << QStringLiteral("deb/../../x") << https;
        QTest::newRow("plain http")
            << QStringLiteral("setup") << QStringLiteral("deb")
            << QStringLiteral("http://127.0.0.1:%1/files/setup.deb").arg(CloudFixture::get().plain.port());
        QTest::newRow("file address") << QStringLiteral("setup") << QStringLiteral("deb")
                                      << QStringLiteral("file:///etc/passwd");
    }

    void unsafeInstallerNamesAndAddressesFetchNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, fileStyle);
        QFETCH(QString, url);
        serveInstaller();
        // Served here and not through openUpdate, which would put the default name, style and
        // address back.
        serveCheck(QStringLiteral("200001"), fileName, fileStyle, url);
        checkThroughAbout();
        QVERIFY(QTest::qWaitForWindowExposed(window("updateDlg")));
        click(item("updateNow"));
        settle();
        // The refusal appears as a failed download, in the same view as a broken transfer, but
        // without a request having been sent.
        QCOMPARE(state(), QStringLiteral("error"));
        QCOMPARE(requestsTo("/files/setup.deb").size(), 0);
        QCOMPARE(CloudFixture::get().plain.requestCount(), 0);
        // A folder that was never created also lists as empty, so this holds whether or not the
        // refusal came before the folder was made.
        QCOMPARE(QDir(installPackDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void installStartsNothingWithoutItsDownload()
    {
        // Not downloaded in this run: nothing starts and the program goes on.
        QMetaObject::invokeMethod(aboutManager(), "install");
        QCOMPARE(state(), QStringLiteral("normal"));

        // Downloaded, then removed: the download is offered again.
        serveInstaller();
        QVERIFY(openUpdate());
        click(item("updateNow"));
        QTRY_COMPARE(state(), QStringLiteral("success"));
        QVERIFY(QFile::remove(installPackDir() + QStringLiteral("/setup.deb")));
        click(item("installNow"));
        // The missing file is noticed during the click, so the state is compared without waiting.
        QCOMPARE(state(), QStringLiteral("error"));
    }

    void installHandsTheDownloadToTheOpener_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("laterFileName"); // a later check names another installer
        QTest::addColumn<bool>("opener");
        QTest::addColumn<int>("exitCode"); // a child that stops early names its step
        QTest::newRow("plain name") << QStringLiteral("setup") << QString() << true << 0;
        QTest::newRow("spaces and a semicolon") << QStringLiteral("my setup; touch pwned") << QString() << true << 0;
        QTest::newRow("later check names another") << QStringLiteral("setup") << QStringLiteral("other") << true << 0;
        QTest::newRow("no opener on the path") << QStringLiteral("setup") << QString() << false << 0;
        // Refused before the download: the child ends after the plug-in,
        // with the code of its download step, and nothing reaches the opener.
        QTest::newRow("refused name") << QStringLiteral("../setup") << QString() << true << 5;
    }

    void installHandsTheDownloadToTheOpener()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, laterFileName);
        QFETCH(bool, opener);
        QFETCH(int, exitCode);
        const QString record = bin.filePath(QStringLiteral("opened"));
        QFile::remove(record);
        // The temporary folder lives as long as the test object. Separate folders keep the script
        // of an earlier row from being found by the row that must have no opener.
        const QString openerDir = bin.filePath(opener ? QStringLiteral("with") : QStringLiteral("without"));
        QDir().mkpath(openerDir);
        if (opener) {
            QFile script(openerDir + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(
                "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \"$OPENER_RECORD\"\n");
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        // install() ends the event loop of its process: it runs in a child.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OPENER_RECORD"), record);
        // The opener's folder travels in a variable of its own, so the child starts with the usual
        // PATH and switches to this folder just before installing.
        environment.insert(QStringLiteral("TAVLO_OPENER_PATH"), openerDir);
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(bin.path());
        QVERIFY(finishChild(child, {QStringLiteral("install"), fileName, laterFileName}));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
        QVERIFY(!QFileInfo::exists(bin.filePath(QStringLiteral("pwned"))));
        if (!opener || exitCode != 0) {
            QVERIFY(!QFileInfo::exists(record));
            return;
        }
        // One argument is recorded as its text and a null byte, and splitting that gives the text
        // and an empty rest: two parts. A name broken up at its spaces would give more.
        const QList<QByteArray> arguments = readAll(record).split('\0');
        QCOMPARE(arguments.size(), 2); // one argument, then the end
        QCOMPARE(QString::fromLocal8Bit(arguments.first()), installPackDir() + '/' + fileName + QStringLiteral(".deb"));
    }

    void droppingTheManagerEndsItsDownload()
    {
        // The plug-in's about manager goes for good: in a child.
        QProcess child;
        QVERIFY(finishChild(child, {QStringLiteral("drop")}));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
};

TAVLO_TEST_CLASS(AboutTest);

namespace {

// Why an about child stopped early; its exit code names the step.
int stoppedAt(int code, const char *step)
{
    // The manager may already be destroyed when a step fails, and state() reads from it, so its
    // presence is checked first.
    qCritical("The about child stopped: %s (state %s).", step, aboutManager() ? qPrintable(state()) : "gone");
    return code;
}

// The update check for fileName, then its download started: 0 once the
// download runs, else the code of the step that failed.
int checkAndDownload(const QString &fileName, const FakeResponse &installer)
{
    resetServers();
    const QString name = fileName + QStringLiteral(".deb");
    serve(QStringLiteral("/files/") + name, installer);
    // The name is percent-encoded for the address but kept plain in the file name field: "my
    // setup; touch pwned.deb" becomes "my%20setup%3B%20touch%20pwned.deb".
    serveCheck(QStringLiteral("200001"), fileName, QStringLiteral("deb"),
               CloudFixture::get().cloud.baseUrl().toString() + QStringLiteral("/files/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(name)));
    QObject *about = aboutManager();
    // Connected before the request is made, so the answer can't slip past. The signal is given as
    // text because the manager is known here only as a QObject.
    QSignalSpy checked(about, SIGNAL(getLatestInstallerSuccess(bool)));
    QMetaObject::invokeMethod(about, "getLatestInstaller");
    if (!checked.wait(10000))
        return stoppedAt(4, "no answer to the update check");
    // The outcome is not looked at here. A refused name also leads to 0, and the caller sees it in
    // the manager's state.
    QMetaObject::invokeMethod(about, "download");
    return 0;
}

// Downloads the installer the update server names, lets a later check name
// another one if asked, then presses "立即安装": 0 once the event loop ended
// through it, else the code of the step that failed.
int downloadAndInstall(const QString &fileName, const QString &laterFileName)
{
    if (const int failed = checkAndDownload(fileName, FakeResponse{200, installerBytes, {}}))
        return failed;
    // Waits for the state to leave "downloading", whatever comes next. A refused name has left it
    // at once, a transfer gets ten seconds; in both cases the second test then accepts nothing but
    // "success".
    if (!QTest::qWaitFor([] { return state() != QLatin1String("downloading"); }, 10000) ||
        state() != QLatin1String("success"))
        return stoppedAt(5, "the installer was not downloaded");
    QObject *about = aboutManager();
    if (!laterFileName.isEmpty()) {
        QSignalSpy checked(about, SIGNAL(getLatestInstallerSuccess(bool)));
        // A still higher version with another file name. The finished download must survive this
        // check, and the installation must still use the file that was fetched, not the name that
        // came later.
        serveCheck(QStringLiteral("200002"), laterFileName);
        QMetaObject::invokeMethod(about, "getLatestInstaller");
        if (!checked.wait(10000) || state() != QLatin1String("success"))
            return stoppedAt(6, "no answer to the later update check, or the download was lost");
    }
    // Set last, after the downloads. From here on a program looked up by name is found only in the
    // folder the parent test prepared, which holds the recording script or nothing.
    qputenv("PATH", qgetenv("TAVLO_OPENER_PATH"));
    // Queued so that it runs inside the loop started below. Called directly, it would ask a loop
    // to quit that has not begun, and exec() would then wait with nothing to end it.
    QTimer::singleShot(0, about, [about] { QMetaObject::invokeMethod(about, "install"); });
    return QCoreApplication::exec();
}

// Destroys the about manager while its installer is still arriving, as the
// shell does with the plug-in at exit: the transfer must end with it, and
// nothing is written.
int dropDuringDownload()
{
    // 1024 * 30 = 30720 bytes in 480 pieces, 40 ms apart, so the full transfer would take about 19
    // seconds. That is far longer than the three seconds allowed below, so a transfer that simply
    // runs to its end can't pass for one that was stopped.
    if (const int failed = checkAndDownload(QStringLiteral("setup"), slowInstaller(1024, 40)))
        return failed;
    QObject *about = aboutManager();
    // Progress counts in whole percent, so the first one needs 308 of the 30720 bytes, five
    // pieces. By then the body is certainly arriving.
    if (!QTest::qWaitFor([about] { return about->property("downloadProgress").toInt() > 0; }, 10000))
        return stoppedAt(5, "the installer did not start to arrive");
    delete about;
    // Waits for the work in the global thread pool to finish. False means a task was still running
    // after three seconds.
    if (!QThreadPool::globalInstance()->waitForDone(3000))
        return stoppedAt(7, "the download went on without its manager");
    if (QFileInfo::exists(installPackDir() + QStringLiteral("/setup.deb")))
        return stoppedAt(8, "the dropped download was written");
    return 0;
}

} // namespace

// The children of the about tests, started as "--about-child <scenario>":
// - "install <fileName> <laterFileName>": installHandsTheDownloadToTheOpener;
// - "drop": droppingTheManagerEndsItsDownload.
// The plug-in goes on every way out, while the application exists: left to
// the library clean-up at exit, its windows would go after the application
// and crash the child, hiding the step that failed.
int runAboutChild(const QStringList &arguments)
{
    const QString scenario = arguments.value(0);
    // "install" needs exactly two values after it, and an empty later name still counts as one.
    // Anything else has to be "drop". An empty argument list gives an empty scenario and is turned
    // away too.
    if (scenario == QLatin1String("install") ? arguments.size() != 3 : scenario != QLatin1String("drop"))
        return 2;
    // The order matters: the servers must be listening before root() brings in the plug-in.
    if (!CloudFixture::get().start() || !root())
        return 3;
    // The code is kept in a variable so that the plug-in can be unloaded before returning.
    const int code =
        scenario == QLatin1String("drop") ? dropDuringDownload() : downloadAndInstall(arguments.at(1), arguments.at(2));
    unload();
    return code;
}

#include "tst_about.moc"
