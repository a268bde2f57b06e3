// The shell with the real cloud-space and personal-centre plug-ins in one
// process (the other parts stand-ins): a login lists the teacher's courseware
// with the token, a logout asks nothing, and the token never reaches the log
// on the way.
#include "MainWindow.h"
#include "MessageCapture.h"
#include "ShellFixture.h"

#include "TestRegistry.h"

#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

using namespace ShellFixture;
using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace {

const QString kPagePath = QStringLiteral("/corvalt/resource/page");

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

class CloudSpaceTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        cloud().setHandler([](const RecordedRequest &request) {
            if (request.path != kPagePath)
                return FakeResponse{0};
            return FakeResponse::json(R"({"state":"1","code":"成功","data":{"isLastPage":true,"list":[)"
                                      R"({"id":"c1","resourceName":"第一课","isFolder":0,"fileSizeName":"2.0MB"}]}})");
        });
        cloud().clearRequests();
        m_folder = std::make_unique<PluginFolder>(allParts(), QList<Part>{Part::Nubra, Part::Selvik});
        m_shell = makeShell(*m_folder);
    }

    void cleanup()
    {
        waitForPool();
        m_shell.reset();
        m_folder.reset();
        cloud().setHandler(nullptr);
        waitForPool();
    }

    void loginListsTheCoursewareWithTheToken()
    {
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

        QObject *view = page->rootObject()->findChild<QObject *>(QStringLiteral("coursewareView"));
        QObject *manager = view->property("manager").value<QObject *>();
        QObject *model = manager->property("fileModel").value<QObject *>();
        int rows = 0;
        QTRY_VERIFY(QMetaObject::invokeMethod(model, "count", Q_RETURN_ARG(int, rows)) && rows == 1);

        emitSignal(root(*m_folder, Part::Selvik), "logout");
        waitForPool();
        QCOMPARE(pageRequests().size(), 1);
        QCOMPARE(log.containing({QStringLiteral("tok-real-7")}), QStringList());
    }

private:
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
};

TAVLO_TEST_CLASS(CloudSpaceTests);

#include "CloudSpaceTests.moc"
