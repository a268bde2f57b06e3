// The shell with the real cloud-space and personal-centre plug-ins in one
// process (the other parts stand-ins): a login lists the teacher's courseware
// with the token, a logout asks nothing, and the token never reaches the log
// on the way.
#include "MainWindow.h"
#include "MessageCapture.h"
#include "ShellFixture.h"

#include "TestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWidget>
#include <QStandardPaths>
#include <QtTest>

using namespace ShellFixture;
using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

const QString kPagePath = QStringLiteral("/corvalt/resource/page");
const QString kDownloadPath = QStringLiteral("/corvalt/class/resource/downloadResource");
const QString kFilePath = QStringLiteral("/files/c1.oxlf");
const QByteArray kCourseware = "PK courseware bytes of the first lesson";

// Counts listings alone, leaving out the other requests a login makes.
QList<RecordedRequest> pageRequests()
{
    QList<RecordedRequest> pages;
    const QList<RecordedRequest> all = cloud().requests();
    for (const RecordedRequest &request : all) {
        if (request.path == kPagePath)
            pages.append(request);
    }
    return pages;
}

} // namespace

// Every test gets its own shell with two real plug-ins, and one handler plays the cloud for them:
// it lists a single courseware file, tells where to download it and serves its bytes. The first
// test follows the token from login to logout, the second follows the file from the list through
// the cache to the board.
class CloudSpaceTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        cloud().setHandler([](const RecordedRequest &request) {
            // A download takes two requests: this one returns the file's address as a plain string
            // in data, and the address leads back to the fake, where the next branch serves the
            // bytes.
            if (request.path == kDownloadPath) {
                const QJsonObject address{{"state", "1"}, {"data", cloud().baseUrl().toString() + kFilePath}};
                return FakeResponse::json(QJsonDocument(address).toJson(QJsonDocument::Compact));
            }
            if (request.path == kFilePath)
                return FakeResponse{200, kCourseware, {}};
            if (request.path != kPagePath)
                return FakeResponse{0, QByteArray(), {}}; // falls through to the fixed answers
            // The id and the update time of this row come back in the name of the cached file, so
            // the second test depends on both.
            return FakeResponse::json(R"({"state":"1","code":"成功","data":{"isLastPage":true,"list":[)"
                                      R"({"id":"c1","resourceName":"第一课","isFolder":0,"fileSizeName":"2.0MB",)"
                                      R"("updateTime":"2026-12-01 08:30:00"}]}})");
        });
        // The request counts in the tests are exact, so they must start from zero before the shell
        // can ask for anything.
        cloud().clearRequests();
        m_folder = std::make_unique<PluginFolder>(allParts(), QList<Part>{Part::Nubra, Part::Selvik});
        m_shell = makeShell(*m_folder);
    }

    void cleanup()
    {
        // The handler stays until the shell and its plug-ins are gone, so late requests still get
        // their answers. The second wait covers work put into the pool during the teardown.
        waitForPool();
        m_shell.reset();
        m_folder.reset();
        cloud().setHandler(nullptr);
        waitForPool();
    }

    void loginListsTheCoursewareWithTheToken()
    {
        // Capturing starts before the login, so the check at the end covers the token's whole way
        // through to logout.
        MessageCapture log;
        auto *page = qobject_cast<QQuickWidget *>(root(*m_folder, Part::Nubra));
        QVERIFY2(page && page->rootObject(), "the real cloud-space page is loaded");
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), QStringLiteral("Nubra"));
        QObject *personal = root(*m_folder, Part::Selvik);
        QVERIFY(personal && QString::fromLatin1(personal->metaObject()->className()) == QLatin1String("Selvik"));

        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-real-7"));
        QTRY_COMPARE(pageRequests().size(), 1);
        const RecordedRequest listing = pageRequests().first();
        QCOMPARE(listing.header("token"), QByteArray("tok-real-7"));
        QCOMPARE(listing.query.queryItemValue(QStringLiteral("pageIndex")), QStringLiteral("1"));
        QCOMPARE(listing.query.queryItemValue(QStringLiteral("parentId")), QStringLiteral("0"));
        QCOMPARE(listing.query.queryItemValue(QStringLiteral("resourceType")), QStringLiteral("3"));
        QVERIFY(m_shell->isVisible());

        // The plug-in's objects are reached by name and property only, so the test needs none of
        // their types.
        QObject *view = page->rootObject()->findChild<QObject *>(QStringLiteral("coursewareView"));
        QObject *manager = view->property("manager").value<QObject *>();
        QObject *model = manager->property("fileModel").value<QObject *>();
        int rows = 0;
        // The call is repeated until the reply has filled the model; a missing count method makes
        // invokeMethod return false and fails the check as well.
        QTRY_VERIFY(QMetaObject::invokeMethod(model, "count", Q_RETURN_ARG(int, rows)) && rows == 1);

        emitSignal(root(*m_folder, Part::Selvik), "logout");
        waitForPool();
        // Still the one listing from the login: a request sent on logout would make it two.
        QCOMPARE(pageRequests().size(), 1);
        QCOMPARE(log.containing({QStringLiteral("tok-real-7")}), QStringList());
    }

    // Opening a courseware row downloads it into the cache and the board
    // loads that file.
    void openedCoursewareReachesTheBoardFromTheCache()
    {
        auto *page = qobject_cast<QQuickWidget *>(root(*m_folder, Part::Nubra));
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-open"));
        QObject *view = page->rootObject()->findChild<QObject *>(QStringLiteral("coursewareView"));
        QObject *row = nullptr;
        // The row is null until the listing has arrived, so the expression is evaluated afresh on
        // each try.
        QTRY_VERIFY((row = QQmlExpression(qmlContext(view), view, QStringLiteral("manager.fileModel.get(0)"))
                               .evaluate()
                               .value<QObject *>()));
        QObject *dialog = view->findChild<QObject *>(QStringLiteral("coursewareDownloadDlg"));
        QVERIFY(dialog);
        // A function written in QML takes its arguments as QVariant, hence the wrapping of the row
        // pointer.
        QMetaObject::invokeMethod(dialog, "_show", Q_ARG(QVariant, QVariant::fromValue(row)));
        // The name is the id followed by the digits of the update time: c1 and 2026-12-01 08:30:00
        // give c120261201083000.
        const QString cached = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                               QStringLiteral("/temp/c120261201083000.oxlf");
        // The slash in the prefix picks out calls with an absolute path. The call is noted only
        // after the download, so the file can be read right away.
        QTRY_COMPARE(journal(QStringLiteral("Oskel.LoadFile(/")),
                     QStringList{QStringLiteral("Oskel.LoadFile(%1)").arg(cached)});
        QFile file(cached);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kCourseware);
        QVERIFY(!m_shell->isVisible());
        // The cache lies outside the test's temporary folders, so the file is removed by hand and
        // can't stand in for a download next time.
        file.remove();
    }

private:
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
};

TAVLO_TEST_CLASS(CloudSpaceTests);

#include "CloudSpaceTests.moc"
