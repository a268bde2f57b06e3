// File operations of FileManager: what goes on the wire and what the list
// shows after the reply, against the fake cloud server.
#include "CloudFixture.h"
#include "FakeSpace.h"
#include "SpaceTestKit.h"

#include "CloudPaths.h"
#include "FileManager.h"
#include "Global.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include "TestRegistry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace SpaceTestKit;
using TestSupport::RecordedRequest;

using Operation = std::function<void(FileManager &)>;
// The macro specializes a Qt template, so it stands at global scope, outside the unnamed
// namespace. Without it addColumn() and QFETCH could not carry the std::function.
Q_DECLARE_METATYPE(Operation)

namespace {

// init() uses each entry as both id and name. Cases that leave the list alone expect this very
// list afterwards.
const QStringList fiveRows{"r0", "r1", "r2", "r3", "r4"};

// A JSON body compared as data; "form:<id>" is a multipart with the one part "id".
bool bodyMatches(const RecordedRequest &request, const QByteArray &expected)
{
    // The boundary differs from request to request, so the header is matched by its prefix and the
    // body by the text of the part. For "form:r2", mid(5) gives "r2", and the closing line break
    // keeps "r20" from matching.
    if (expected.startsWith("form:"))
        return request.header("content-type").startsWith("multipart/form-data; boundary=") &&
               request.body.contains("Content-Disposition: form-data; name=\"id\"\r\n\r\n" + expected.mid(5) + "\r\n");
    // Comparing variants ignores key order and white space, but arrays still compare in order, so
    // the order of the ids counts.
    return QJsonDocument::fromJson(request.body).toVariant() == QJsonDocument::fromJson(expected).toVariant();
}

// The cast is unchecked and the index has to name an existing row. operation() asks for row 0
// after the ids have been compared.
FileModelItem *rowAt(FileManager &manager, int index)
{
    return static_cast<FileModelItem *>(manager.fileModel()->get(index));
}

} // namespace

// One table-driven test covers the plain request and reply of each operation; three more delay a
// reply with a 300 ms answer and change the list in the meantime. Each test builds its own
// FileManager on the stack, while the token and the cloud server are shared between tests.
class OperationTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each row of the table. The token set here is
    // the one operation() expects in the request header.
    void init()
    {
        Global::instance()->setToken(QStringLiteral("ops-token"));
        m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
        QVariantList rows;
        for (const QString &id : fiveRows)
            rows.append(FakeSpace::row(id, id));
        m_space->setRows(QStringLiteral("0"), rows);
    }

    // settle() comes first, so that traffic still under way meets a fake space that exists.
    void cleanup()
    {
        settle();
        m_space.reset();
    }

    // Values are streamed in the order of the columns and must have exactly the column's type.
    // That is why lambdas are wrapped in Operation and byte arrays are spelled out, while a bare
    // literal such as "1" is stored as a QString.
    void operation_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QList<int>>("checkedRows");
        // "1" keeps the fake's own answer; another state replaces the answer for this case's path.
        QTest::addColumn<QString>("answerState");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("rowsAfter");
        // Counts error() signals, not failures: a successful delete reports its text through the
        // same signal and counts as 1.
        QTest::addColumn<int>("errors");
        // "<property>=<value>" of row 0 after the reply, or empty.
        QTest::addColumn<QString>("rowZero");

        // The request carries no id, so "newDir" in the expected list has to come from the reply.
        QTest::newRow("new folder: at the top, being renamed")
            << Operation([](FileManager &m) { m.newDir(); }) << QList<int>() << "1" << QByteArray("POST")
            << CloudPaths::addPlatformResources
            << QByteArray(R"({"resourceName":"新建分组","isFolder":"1","parentId":"0","uploadChannel":3,)"
                          R"("resourceType":3,"filePath":"","fileSize":0,"fileSuffix":".oxlf"})")
            << QStringList{"newDir", "r0", "r1", "r2", "r3", "r4"} << 0 << "renaming=true";
        // The copy takes index 2 and pushes r2 to index 3.
        QTest::newRow("new copy above the copied row")
            << Operation([](FileManager &m) { m.newCopy(2); }) << QList<int>() << "1" << QByteArray("POST")
            << CloudPaths::addWhiteBoardPlatformResourcesTranscript << QByteArray("form:r2")
            << QStringList{"r0", "r1", "copy", "r2", "r3", "r4"} << 0 << "";
        QTest::newRow("failed move keeps the row")
            << Operation([](FileManager &m) { m.moveFile(1, QStringLiteral("F")); }) << QList<int>() << "500"
            << QByteArray("POST") << CloudPaths::moveResource << QByteArray(R"({"ids":["r1"],"parentId":"F"})")
            << fiveRows << 1 << "";
        QTest::newRow("move takes the row out")
            << Operation([](FileManager &m) { m.moveFile(1, QStringLiteral("F")); }) << QList<int>() << "1"
            << QByteArray("POST") << CloudPaths::moveResource << QByteArray(R"({"ids":["r1"],"parentId":"F"})")
            << QStringList{"r0", "r2", "r3", "r4"} << 0 << "";
        QTest::newRow("delete reports its success text")
            << Operation([](FileManager &m) { m.delFile(0); }) << QList<int>() << "1" << QByteArray("DELETE")
            << CloudPaths::delPlatformResources << QByteArray(R"({"ids":["r0"]})")
            << QStringList{"r1", "r2", "r3", "r4"} << 1 << "";
        // The rows are checked as 3, then 1, yet the ids go out as r1, r3: list order decides, not
        // the order of checking.
        QTest::newRow("batch delete of rows 1 and 3")
            << Operation([](FileManager &m) { m.batchDelFile(); }) << QList<int>{3, 1} << "1" << QByteArray("DELETE")
            << CloudPaths::delPlatformResources << QByteArray(R"({"ids":["r1","r3"]})") << QStringList{"r0", "r2", "r4"}
            << 0 << "";
        // With no row checked the request still goes out, carrying an empty id array.
        QTest::newRow("batch move of nothing")
            << Operation([](FileManager &m) { m.batchMoveFile(QStringLiteral("F")); }) << QList<int>() << "1"
            << QByteArray("POST") << CloudPaths::moveResource << QByteArray(R"({"ids":[],"parentId":"F"})") << fiveRows
            << 0 << "";
        // Row 0 is among the rows sent, so its checked property shows that a failure keeps the
        // selection too.
        QTest::newRow("failed batch move keeps the rows")
            << Operation([](FileManager &m) { m.batchMoveFile(QStringLiteral("F")); }) << QList<int>{0, 4} << "2"
            << QByteArray("POST") << CloudPaths::moveResource << QByteArray(R"({"ids":["r0","r4"],"parentId":"F"})")
            << fiveRows << 1 << "checked=true";
        // operation() lists r0 as pending, with 3 as the fourth argument of row(), so the 0
        // expected here is a real change.
        QTest::newRow("accept clears the pending mark")
            << Operation([](FileManager &m) { m.acceptFile(0); }) << QList<int>() << "1" << QByteArray("POST")
            << CloudPaths::updateResourceType << QByteArray("form:r0") << fiveRows << 0 << "auditStatus=0";
        QTest::newRow("ignore takes the row out")
            << Operation([](FileManager &m) { m.rejectFile(0); }) << QList<int>() << "1" << QByteArray("DELETE")
            << CloudPaths::loseSightOf << QByteArray("form:r0") << QStringList{"r1", "r2", "r3", "r4"} << 0 << "";
        QTest::newRow("unchanged name is still sent")
            << Operation([](FileManager &m) {
                   // Puts the row into renaming first; otherwise renaming=false would hold without
                   // the reply doing anything.
                   m.renameFile(0);
                   m.updateFileName(0, QStringLiteral("r0"));
               })
            << QList<int>() << "1" << QByteArray("POST") << CloudPaths::updateResourceName
            << QByteArray(R"({"id":"r0","resourceName":"r0"})") << fiveRows << 0 << "renaming=false";
        QTest::newRow("failed rename keeps the editor state") << Operation([](FileManager &m) {
            m.renameFile(0);
            m.updateFileName(0, QStringLiteral("新名"));
        }) << QList<int>() << "106" << QByteArray("POST") << CloudPaths::updateResourceName
                                                              << QByteArray(R"({"id":"r0","resourceName":"新名"})")
                                                              << fiveRows << 1 << "renaming=true";
    }

    // Lists five rows, checks some, sets the answer, runs the operation, then compares the
    // request, the list, the signals and row 0.
    void operation()
    {
        QFETCH(Operation, operation);
        QFETCH(QList<int>, checkedRows);
        QFETCH(QString, answerState);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, rowsAfter);
        QFETCH(int, errors);
        QFETCH(QString, rowZero);

        // Replaces the rows from init(); the one difference is that r0 is pending.
        m_space->setRows(QStringLiteral("0"),
                         {FakeSpace::row("r0", "r0", 0, 3), FakeSpace::row("r1", "r1"), FakeSpace::row("r2", "r2"),
                          FakeSpace::row("r3", "r3"), FakeSpace::row("r4", "r4")});
        FileManager manager;
        manager.setResourceType(3);
        QVERIFY(listed(manager, 5));
        for (int row : checkedRows)
            manager.multiCheckFile(row);
        // Answers are set per path, so the other requests keep their usual replies.
        if (answerState != QLatin1String("1"))
            m_space->setAnswer(path, FakeSpace::reply(answerState, QStringLiteral("操作失败")));
        // Created after the listing, so that the count covers the operation alone.
        QSignalSpy errorSpy(&manager, &FileManager::error);

        operation(manager);
        settle();

        const QList<RecordedRequest> sent = m_space->requests(path);
        // Exactly one request: neither a dropped nor a doubled one passes.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, method);
        QCOMPARE(sent.first().header("token"), QByteArray("ops-token"));
        QVERIFY2(bodyMatches(sent.first(), body), sent.first().body.constData());
        QCOMPARE(ids(manager.fileModel()), rowsAfter);
        QCOMPARE(errorSpy.count(), errors);
        // The signal's first argument is a map whose state repeats the server's, "1" for the
        // successful delete.
        if (errors == 1)
            QCOMPARE(errorSpy.first().first().toMap().value("state").toString(), answerState);
        if (!rowZero.isEmpty()) {
            // "auditStatus=0" splits into the property name "auditStatus" and the text "0". Values
            // are compared as text, so a bool reads "true" or "false".
            const QVariant value = rowAt(manager, 0)->property(rowZero.section('=', 0, 0).toUtf8().constData());
            QCOMPARE(value.toString(), rowZero.section('=', 1));
        }
    }

    // The reply of a delete that arrives after the list was built anew
    // changes nothing in the new list.
    void deleteReplyAfterANewListingLeavesItIntact()
    {
        FileManager manager;
        manager.setResourceType(3);
        QVERIFY(listed(manager, 5));
        TestSupport::FakeResponse slow = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("删除成功"));
        slow.delayMs = 300;
        m_space->setAnswer(CloudPaths::delPlatformResources, slow);
        manager.delFile(3);
        // The delete has to reach the server before the new listing is asked for, or the replies
        // would not cross. The first listing and the delete make two requests.
        QVERIFY(CloudFixture::get().cloud.waitForRequests(2));
        manager.reSearch();
        settle();
        // 400 ms outlasts the 300 ms delay, so the late reply has come in before the list is
        // compared.
        QTest::qWait(400);
        settle();
        QCOMPARE(m_space->requests(CloudPaths::delPlatformResources).size(), 1);
        // The fake still lists r3, so the new list holds it again; a late reply applied to this
        // list would take it out.
        QCOMPARE(ids(manager.fileModel()), fiveRows);
    }

    // A batch reply takes out the rows it was sent for, wherever they stand,
    // and not rows checked in the meantime.
    void batchReplyTakesOutTheRowsSent()
    {
        FileManager manager;
        manager.setResourceType(3);
        QVERIFY(listed(manager, 5));
        TestSupport::FakeResponse slow = FakeSpace::reply(QStringLiteral("1"), QStringLiteral("成功"));
        slow.delayMs = 300;
        m_space->setAnswer(CloudPaths::moveResource, slow);
        manager.multiCheckFile(2);
        manager.multiCheckFile(3);
        manager.batchMoveFile(QStringLiteral("F"));
        // Checked after the ids r2 and r3 have gone out, so r4 is not part of the move.
        manager.multiCheckFile(4);
        manager.rejectFile(0); // shifts the rows sent up by one
        QTest::qWait(400);
        settle();
        // Once r0 is gone, r2 and r3 stand at 1 and 2. Removing by the old indices 2 and 3 would
        // leave r1 and r2; removing the checked rows would take r4 as well.
        QCOMPARE(ids(manager.fileModel()), QStringList({"r1", "r4"}));
    }

    // A folder made while another folder was opened belongs to the old one.
    void newFolderReplyAfterLeavingTheFolderIsNotShown()
    {
        m_space->setFolder(QStringLiteral("A"), 1, QStringLiteral("a"));
        FileManager manager;
        manager.setResourceType(3);
        QVERIFY(listed(manager, 5));
        // The reply carries a complete folder row, so there is something to insert if the manager
        // took it for the current folder.
        TestSupport::FakeResponse slow = FakeSpace::reply(
            QStringLiteral("1"), QString(), FakeSpace::row(QStringLiteral("newDir"), QStringLiteral("新建分组"), 1));
        slow.delayMs = 300;
        m_space->setAnswer(CloudPaths::addPlatformResources, slow);
        manager.newDir();
        // Opens folder A while the reply is still held back.
        manager.appendPath(QStringLiteral("A"), QStringLiteral("单元一"));
        QTest::qWait(400);
        settle();
        QCOMPARE(ids(manager.fileModel()), QStringList({"a0"}));
    }

private:
    // Lives from init() to cleanup(), one for each test or table row.
    std::unique_ptr<FakeSpace> m_space;
};

TAVLO_TEST_CLASS(OperationTests);

#include "tst_operations.moc"
