// The move picker and the share dialog as the built plug-in shows them,
// driven by objectName against the fake cloud server.
#include "PageFixture.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "CloudPaths.h"
#include "MessageCapture.h"
#include "NubraInterface.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace SpaceTestKit;
using TestSupport::RecordedRequest;

namespace {

const QString courseware = QStringLiteral("coursewareView");
const QString plans = QStringLiteral("teachingPlanView");

QVariantMap folder(const QString &id, const QString &parentId, const QString &name)
{
    return {{"id", id}, {"parentId", parentId}, {"resourceName", name}, {"isFolder", 1}};
}

// Returns the whole body, so comparing it with a map also catches extra keys. A body that is not
// JSON gives a null value.
QVariant jsonBody(const RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).toVariant();
}

// A missing key and an empty value both come back as an empty string, so a comparison with
// QString() accepts either.
QString query(const RecordedRequest &request, const char *key)
{
    return request.query.queryItemValue(QLatin1String(key));
}

// Accepts null, so an item that was not found counts as hidden. isVisible() includes the parents:
// an item in a hidden panel is hidden too.
bool visible(QQuickItem *item)
{
    return item && item->isVisible();
}

} // namespace

// The page is loaded once for the whole class, and the space and page are reset around each test.
// A test lists rows in the courseware view, opens the picker or share dialog from there, clicks
// items found by objectName, and then compares what the dialog shows with the requests the fake
// server recorded. Answers come asynchronously, so results are awaited with QTRY checks, while
// "nothing was sent" is checked only after settle().
class MoveSharePageTests : public PageFixture
{
    Q_OBJECT

private slots:
    // A failure here makes QtTest skip all the tests of the class, since none can run without the
    // page.
    void initTestCase() { QVERIFY(loadPage()); }
    void init() { resetSpace(); }
    void cleanup() { resetPage(); }
    void cleanupTestCase() { unloadPage(); }

    void moveGoesToThePickedFolder()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        m_space->setRows(QString(), {folder("F1", "0", "一年级"), folder("F2", "F1", "上册"),
                                     folder("F3", "0", "二年级"), folder("F4", "F2", "第一单元")});
        QVERIFY(pickFromRowMenu(courseware, 3, "moveItem"));
        QWindow *dialog = picker(courseware);
        QTRY_VERIFY(dialog->isVisible());
        // The order is depth first: F4 follows its parent F2 although F3 stands before it in the
        // listing.
        QTRY_COMPARE(shownNodes(dialog), (QStringList{"0", "F1", "F2", "F4", "F3"}));
        // The last page request is the picker's own; the view's listing of its rows came earlier.
        const RecordedRequest listing = m_space->requests(CloudPaths::page).last();
        QCOMPARE(query(listing, "pageSize"), QStringLiteral("0"));
        QCOMPARE(query(listing, "isFolder"), QStringLiteral("1"));
        QCOMPARE(query(listing, "parentId"), QString());
        QCOMPARE(PageDriver::item(node(dialog, "0"), "dirName")->property("text").toString(),
                 QStringLiteral("我的课件"));
        // Deeper levels sit further right.
        QVERIFY(node(dialog, "F4")->childItems().size() > 0);
        QVERIFY(arrowX(dialog, "F2") > arrowX(dialog, "F1"));
        QVERIFY(arrowX(dialog, "F1") > arrowX(dialog, "0"));
        // F3 and F1 are both on the first level and must be indented alike.
        QCOMPARE(arrowX(dialog, "F3"), arrowX(dialog, "F1"));

        m_driver->click(node(dialog, "F2"));
        QTRY_COMPARE(dialog->property("curId").toString(), QStringLiteral("F2"));
        QVERIFY(saveShot(static_cast<QQuickWindow *>(dialog)->grabWindow(), QStringLiteral("movePicker.png")));
        m_driver->click(PageDriver::item(dialog, "confirmButton"));
        QTRY_VERIFY(!dialog->isVisible());
        QTRY_COMPARE(m_space->requests(CloudPaths::moveResource).size(), 1);
        QCOMPARE(jsonBody(m_space->requests(CloudPaths::moveResource).first()),
                 QVariant(QVariantMap{{"ids", QVariantList{"r3"}}, {"parentId", "F2"}}));
        // The moved row also leaves the view's list, so row 3 no longer exists.
        QTRY_VERIFY(!m_driver->row(courseware, 3));
    }

    void pickerStartsAfreshEachTime()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        m_space->setRows(QString(), {folder("F1", "0", "一年级"), folder("F2", "F1", "上册")});
        // The manager is known here only as a QObject, so its methods are called by name.
        QObject *manager = m_driver->manager(courseware);
        QMetaObject::invokeMethod(manager, "multiCheckFile", Q_ARG(int, 1));
        QMetaObject::invokeMethod(manager, "multiCheckFile", Q_ARG(int, 2));
        // The batch button appears once rows are checked, and can be clicked only then.
        QTRY_VERIFY(visible(PageDriver::item(m_driver->view(courseware), "batchMoveButton")));
        settle(); // laid out
        m_driver->click(PageDriver::item(m_driver->view(courseware), "batchMoveButton"));
        QWindow *dialog = picker(courseware);
        QTRY_COMPARE(shownNodes(dialog), (QStringList{"0", "F1", "F2"}));
        // A folder's arrow hides and shows its sub-list; a leaf has no arrow.
        QCOMPARE(PageDriver::item(arrow(dialog, "F2"), "dirArrowIcon")->opacity(), 0.0);
        m_driver->click(arrow(dialog, "F1"));
        QTRY_COMPARE(shownNodes(dialog), (QStringList{"0", "F1"}));
        // The arrow turns to -90 degrees when its sub-list is hidden.
        QCOMPARE(PageDriver::item(arrow(dialog, "F1"), "dirArrowIcon")->rotation(), -90.0);
        QCOMPARE(dialog->property("curId").toString(), QString()); // the arrow picks nothing
        // F1 is picked and the dialog then closed without confirming, so the pick must not lead to
        // a move.
        m_driver->click(node(dialog, "F1"));
        m_driver->click(PageDriver::item(dialog, "closeArea"));
        QTRY_VERIFY(!dialog->isVisible());
        settle();
        QCOMPARE(m_space->requests(CloudPaths::moveResource).size(), 0);

        // Reopened: no pick, every node expanded again; confirming passes "".
        m_driver->click(PageDriver::item(m_driver->view(courseware), "batchMoveButton"));
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->property("curId").toString(), QString());
        // F2 shows again although F1 was collapsed before closing.
        QTRY_COMPARE(shownNodes(dialog), (QStringList{"0", "F1", "F2"}));
        m_driver->click(PageDriver::item(dialog, "confirmButton"));
        QTRY_COMPARE(m_space->requests(CloudPaths::moveResource).size(), 1);
        QCOMPARE(jsonBody(m_space->requests(CloudPaths::moveResource).first()),
                 QVariant(QVariantMap{{"ids", QVariantList{"r1", "r2"}}, {"parentId", ""}}));
    }

    void emptyAndFailedListings()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        m_space->setRows(QString(), {});
        QVERIFY(pickFromRowMenu(courseware, 1, "moveItem"));
        QWindow *dialog = picker(courseware);
        // An empty listing still gives the root, so files can be moved to the top folder.
        QTRY_COMPARE(shownNodes(dialog), QStringList{"0"});
        QCOMPARE(PageDriver::item(arrow(dialog, "0"), "dirArrowIcon")->opacity(), 0.0);
        // Picking the root sends "0" as the parent, while confirming without any pick sends an
        // empty string.
        m_driver->click(node(dialog, "0"));
        m_driver->click(PageDriver::item(dialog, "confirmButton"));
        QTRY_COMPARE(m_space->requests(CloudPaths::moveResource).size(), 1);
        QCOMPARE(jsonBody(m_space->requests(CloudPaths::moveResource).first()).toMap().value("parentId"),
                 QVariant("0"));

        // With a failed listing not even the root is shown, unlike with an empty one; the server's
        // message goes to the tooltip.
        m_space->setAnswer(CloudPaths::page, FakeSpace::reply(QStringLiteral("2"), QStringLiteral("网络异常")));
        QVERIFY(pickFromRowMenu(courseware, 2, "moveItem"));
        QTRY_VERIFY(dialog->isVisible());
        QTRY_COMPARE(toolTipText(), QStringLiteral("网络异常"));
        QVERIFY(shownNodes(dialog).isEmpty());
        // Confirming stays possible without a tree and sends the move with an empty parent.
        m_driver->click(PageDriver::item(dialog, "confirmButton"));
        QTRY_COMPARE(m_space->requests(CloudPaths::moveResource).size(), 2);
        QCOMPARE(jsonBody(m_space->requests(CloudPaths::moveResource).last()).toMap().value("parentId"), QVariant(""));
    }

    void teachingPlanPickerRoot()
    {
        m_space->setRows(QString(), {folder("P1", "0", "教案夹")});
        QWindow *dialog = picker(plans);
        // Opened directly and not from a row, so both arguments are empty. A QML function called
        // by name takes its arguments as QVariant.
        QMetaObject::invokeMethod(dialog, "_show", Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, QVariant()));
        QTRY_COMPARE(shownNodes(dialog), (QStringList{"0", "P1"}));
        QCOMPARE(PageDriver::item(node(dialog, "0"), "dirName")->property("text").toString(),
                 QStringLiteral("我的教案"));
        // The picker lists folders of its own view's type: 8 here.
        QCOMPARE(query(m_space->requests(CloudPaths::page).last(), "resourceType"), QStringLiteral("8"));
    }

    void phoneShareSendsTheDigitsAndClosesAtOnce()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        QWindow *dialog = openShare(3);
        QVERIFY(visible(PageDriver::item(dialog, "phoneField")));
        QVERIFY(!visible(PageDriver::item(dialog, "linkText")));
        QVERIFY(PageDriver::item(dialog, "shareFileIcon")->property("source").toString().endsWith("courseware.png"));
        settle();
        // Opening the dialog in phone mode must not ask for a link; that happens when the link tab
        // is chosen.
        QCOMPARE(m_space->requests(CloudPaths::shareResource).size(), 0);

        // The field drops the letter and stops at 11 characters: the input holds 13 digits,
        // 1380013800009, and the last two are cut to leave 13800138000.
        QVERIFY(type(dialog, "phoneField", QStringLiteral("13a80013800009")));
        QObject *manager = shareManager();
        QCOMPARE(PageDriver::item(dialog, "phoneField")->property("text").toString(), QStringLiteral("13800138000"));
        QCOMPARE(manager->property("phone").toString(), QStringLiteral("13800138000"));

        TestSupport::FakeResponse slow = FakeSpace::reply(QStringLiteral("0"), QStringLiteral("手机号未注册"));
        // The delay leaves time to see the dialog closed while the answer is still outstanding.
        slow.delayMs = 500;
        m_space->setAnswer(CloudPaths::addWhiteBoardShareResources, slow);
        m_driver->click(PageDriver::item(dialog, "shareNowButton"));
        // Closed before the answer came, however slow the machine.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
        QVERIFY(toolTipText() != QStringLiteral("手机号未注册"));
        // The refusal is still reported after the dialog has gone.
        QTRY_COMPARE(toolTipText(), QStringLiteral("手机号未注册"));
        QCOMPARE(jsonBody(m_space->requests(CloudPaths::addWhiteBoardShareResources).first()),
                 QVariant(QVariantMap{{"id", "r3"}, {"telephone", "13800138000"}}));

        // A folder shares the same way; nothing typed sends an empty number.
        m_space->clearAnswer(CloudPaths::addWhiteBoardShareResources);
        dialog = openShare(0);
        QVERIFY(PageDriver::item(dialog, "shareFileIcon")->property("source").toString().endsWith("folder.png"));
        // The number typed for the previous row is not carried over.
        QCOMPARE(PageDriver::item(dialog, "phoneField")->property("text").toString(), QString());
        m_driver->click(PageDriver::item(dialog, "shareNowButton"));
        QTRY_COMPARE(m_space->requests(CloudPaths::addWhiteBoardShareResources).size(), 2);
        QCOMPARE(jsonBody(m_space->requests(CloudPaths::addWhiteBoardShareResources).last()),
                 QVariant(QVariantMap{{"id", "r0"}, {"telephone", ""}}));
    }

    void linkShareFollowsValidityAndPassword()
    {
        // Set up first so that it records everything logged during the test; the last check
        // searches it for the password.
        MessageCapture log;
        QVERIFY(listRoot(courseware, sampleRows()));
        QWindow *dialog = openShare(3);
        m_driver->click(PageDriver::item(dialog, "linkTab"));
        // The "t" in the fake link repeats the requested timeScope, which shows that the link on
        // display belongs to the latest choice.
        QTRY_COMPARE(linkText(dialog), QStringLiteral("https://share.example/s/r3?t=1"));
        QCOMPARE(lastShare("algorithmType"), QStringLiteral("1"));
        QCOMPARE(lastShare("timeScope"), QStringLiteral("1"));
        QCOMPARE(lastShare("resType"), QStringLiteral("1"));
        QVERIFY(!visible(PageDriver::item(dialog, "passwordText")));

        // Switching encryption asks for a new link at once, and algorithmType goes from 1 to 2.
        m_driver->click(PageDriver::item(dialog, "encryptSwitch"));
        QTRY_COMPARE(m_space->requests(CloudPaths::shareResource).size(), 2);
        QCOMPARE(lastShare("algorithmType"), QStringLiteral("2"));
        // The password comes with the answer, so it is awaited separately from the request.
        QTRY_COMPARE(PageDriver::item(dialog, "passwordText")->property("text").toString(),
                     QStringLiteral("密码：Pw7x"));
        QVERIFY(visible(PageDriver::item(dialog, "passwordText")));

        m_driver->click(PageDriver::item(dialog, "timeScopeBox"));
        QTRY_VERIFY(visible(PageDriver::item(dialog, "timeScopeEntry_4")));
        m_driver->click(PageDriver::item(dialog, "timeScopeEntry_4"));
        QTRY_COMPARE(m_space->requests(CloudPaths::shareResource).size(), 3);
        QCOMPARE(lastShare("timeScope"), QStringLiteral("4"));
        // Changing the validity keeps the encryption: each request carries both settings.
        QCOMPARE(lastShare("algorithmType"), QStringLiteral("2"));
        QCOMPARE(PageDriver::item(dialog, "timeScopeText")->property("text").toString(), QStringLiteral("永久"));
        QTRY_COMPARE(linkText(dialog), QStringLiteral("https://share.example/s/r3?t=4"));

        // The link alone goes to the clipboard, never the password.
        m_driver->click(PageDriver::item(dialog, "copyLinkButton"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://share.example/s/r3?t=4"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("复制成功"));
        QVERIFY(saveShot(static_cast<QQuickWindow *>(dialog)->grabWindow(), QStringLiteral("shareLink.png")));

        m_driver->click(PageDriver::item(dialog, "encryptSwitch"));
        QTRY_COMPARE(m_space->requests(CloudPaths::shareResource).size(), 4);
        QCOMPARE(lastShare("algorithmType"), QStringLiteral("1"));
        // Without encryption the password line disappears again.
        QTRY_VERIFY(!visible(PageDriver::item(dialog, "passwordText")));

        // A failed link keeps the one shown and says why.
        m_space->setAnswer(CloudPaths::shareResource,
                           FakeSpace::reply(QStringLiteral("0"), QStringLiteral("分享失败")));
        // Turns encryption on once more, this time with the server refusing.
        m_driver->click(PageDriver::item(dialog, "encryptSwitch"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("分享失败"));
        QCOMPARE(linkText(dialog), QStringLiteral("https://share.example/s/r3?t=4"));
        // Lets the reopened dialog below get a link again.
        m_space->clearAnswer(CloudPaths::shareResource);

        // Reopened: phone mode, "一天", and the next link asks for one day.
        dialog = openShare(1);
        QVERIFY(visible(PageDriver::item(dialog, "phoneField")));
        QCOMPARE(PageDriver::item(dialog, "timeScopeText")->property("text").toString(), QStringLiteral("一天"));
        QCOMPARE(linkText(dialog), QString());
        m_driver->click(PageDriver::item(dialog, "linkTab"));
        QTRY_COMPARE(linkText(dialog), QStringLiteral("https://share.example/s/r1?t=1"));
        // Encryption was last switched on, so a 1 here shows that reopening turned it off.
        QCOMPARE(lastShare("algorithmType"), QStringLiteral("1"));
        QVERIFY(log.containing({QStringLiteral("Pw7x")}).isEmpty());
    }

    void copyLinkWithoutALinkStillSaysCopied()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        m_space->setAnswer(CloudPaths::shareResource,
                           FakeSpace::reply(QStringLiteral("0"), QStringLiteral("分享失败")));
        QWindow *dialog = openShare(3);
        m_driver->click(PageDriver::item(dialog, "linkTab"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("分享失败"));
        // A marker that the copy must replace; if the click did nothing, the clipboard would still
        // read "before".
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_driver->click(PageDriver::item(dialog, "copyLinkButton"));
        // The empty link is really written to the clipboard, and the success message is shown all
        // the same.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QTRY_COMPARE(toolTipText(), QStringLiteral("复制成功"));
    }

    void qrCodeFollowsTheLink()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        // Starts without a link, so that the popup can be seen first without and then with a code.
        m_space->setAnswer(CloudPaths::shareResource,
                           FakeSpace::reply(QStringLiteral("0"), QStringLiteral("分享失败")));
        QWindow *dialog = openShare(3);
        m_driver->click(PageDriver::item(dialog, "linkTab"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("分享失败"));
        m_driver->click(PageDriver::item(dialog, "qrIcon"));
        auto *popup = qobject_cast<QQuickWindow *>(m_driver->window(dialog, QStringLiteral("qrPopup")));
        QTRY_VERIFY(popup->isVisible());
        // The popup opens at a fixed offset from the share dialog's corner.
        QCOMPARE(popup->position(), dialog->position() + QPoint(314, 72));
        QQuickItem *image = PageDriver::item(popup, "qrImage");
        QVERIFY(!image->isVisible());

        m_space->clearAnswer(CloudPaths::shareResource);
        // Asks for the link again while the popup stays open; the image has to appear by itself
        // once the link arrives.
        QMetaObject::invokeMethod(shareManager(), "shareUrl");
        QTRY_VERIFY(image->isVisible());
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QVERIFY(saveShot(popup->grabWindow(), QStringLiteral("shareQrCode.png")));

        m_driver->click(PageDriver::item(popup, "copyQrButton"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("复制成功"));
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(220, 220));
        // Both top corners of a QR symbol are dark parts of its finder patterns, so black pixels
        // there show that the code fills the image without a margin.
        QVERIFY(copied.pixel(0, 0) == qRgb(0, 0, 0) && copied.pixel(219, 0) == qRgb(0, 0, 0));

        // Too long for any QR symbol: a white square, still "复制成功".
        shareManager()->setProperty("shareLink", QString(8000, QLatin1Char('x')));
        // Closes the message from the first copy; otherwise the wait below would be satisfied by
        // the old text.
        toolTip()->close();
        m_driver->click(PageDriver::item(popup, "copyQrButton"));
        QTRY_COMPARE(toolTipText(), QStringLiteral("复制成功"));
        // RGB32 makes each pixel opaque, so it can be compared with qRgb() whatever format the
        // clipboard returned.
        const QImage blank = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(blank.size(), QSize(220, 220));
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                QVERIFY2(blank.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    void linkOpensOnlyOnTheWeb()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        QWindow *dialog = openShare(3);
        m_driver->click(PageDriver::item(dialog, "linkTab"));
        QTRY_COMPARE(linkText(dialog), QStringLiteral("https://share.example/s/r3?t=1"));
        UrlCatcher catcher;
        // Links of both kinds go to the catcher, so no browser or file viewer starts and an opened
        // file link would be noticed.
        for (const char *scheme : {"https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
        m_driver->click(PageDriver::item(dialog, "linkText"));
        // Puts a local file address in place of the link; clicking it must open nothing.
        shareManager()->setProperty("shareLink", QStringLiteral("file:///etc/passwd"));
        m_driver->click(PageDriver::item(dialog, "linkText"));
        // The handlers are global and the catcher is local to this test, so they are removed
        // before it goes out of scope.
        for (const char *scheme : {"https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        // Exactly one address was opened: the https one.
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://share.example/s/r3?t=1")});
    }

    void aRowGoneWithANewListingIsNotShared()
    {
        QVERIFY(listRoot(courseware, sampleRows()));
        QWindow *dialog = openShare(3);
        QCOMPARE(PageDriver::item(dialog, "shareFileName")->property("text").toString(), QStringLiteral("第二课"));
        // The new listing replaces the rows while the dialog still refers to one of them.
        QMetaObject::invokeMethod(m_driver->manager(courseware), "reSearch");
        settle(); // the old rows are deleted
        // With its row deleted the dialog shows an empty name; it does not switch to the new row
        // with the same id.
        QTRY_COMPARE(PageDriver::item(dialog, "shareFileName")->property("text").toString(), QString());
        // Tries both ways of sharing. Without a row neither may send a request.
        m_driver->click(PageDriver::item(dialog, "linkTab"));
        m_driver->click(PageDriver::item(dialog, "phoneTab"));
        m_driver->click(PageDriver::item(dialog, "shareNowButton"));
        settle();
        QCOMPARE(m_space->requests(CloudPaths::shareResource).size(), 0);
        QCOMPARE(m_space->requests(CloudPaths::addWhiteBoardShareResources).size(), 0);
    }

private:
    // Row n has the id "rn", so the row numbers in the tests match the ids in the requests. Row 0
    // is the folder, the other three are files.
    QVariantList sampleRows() const
    {
        return {FakeSpace::row("r0", "单元一", 1, 0, QString()), FakeSpace::row("r1", "第一课"),
                FakeSpace::row("r2", "第三课"), FakeSpace::row("r3", "第二课")};
    }

    // Searched for below the given view, since the courseware and teaching plan views each have a
    // picker with the same name.
    QWindow *picker(const QString &view) const
    {
        return m_driver->window(m_driver->view(view), QStringLiteral("commonDirTreeDlg"));
    }

    QQuickItem *node(QWindow *dialog, const QString &id) const
    {
        return PageDriver::item(dialog, QStringLiteral("dirNode_") + id);
    }

    // Looked up inside its node, so the node has to be on display first.
    QQuickItem *arrow(QWindow *dialog, const QString &id) const
    {
        return PageDriver::item(node(dialog, id), QStringLiteral("dirArrow_") + id);
    }

    qreal arrowX(QWindow *dialog, const QString &id) const
    {
        // The position is taken in scene coordinates; x() alone is relative to the parent and
        // would not show the indentation across different nodes.
        QQuickItem *cell = arrow(dialog, id);
        return cell->mapToScene(QPointF(0, 0)).x();
    }

    // The ids of the picker's shown nodes, top to bottom.
    QStringList shownNodes(QWindow *dialog) const
    {
        QQuickItem *list = PageDriver::item(dialog, "dirTreeList");
        QList<QQuickItem *> nodes;
        const QList<QQuickItem *> children = list->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *child : children) {
            // The content item can hold other children too, and nodes that are hidden; both are
            // left out.
            if (child->objectName().startsWith(QLatin1String("dirNode_")) && child->isVisible())
                nodes.append(child);
        }
        // The order of child items need not be the order on screen, so they are sorted by their
        // position.
        std::sort(nodes.begin(), nodes.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QStringList ids;
        for (QQuickItem *item : qAsConst(nodes))
            ids.append(item->objectName().mid(8));
        return ids;
    }

    QWindow *openShare(int row)
    {
        QWindow *dialog = m_driver->window(m_driver->view(courseware), QStringLiteral("commonShareDlg"));
        m_driver->click(m_driver->inRow(courseware, row, QStringLiteral("shareButton")));
        // Waits for exposure as well as visibility, because the tests click in the dialog right
        // away. On a timeout it only warns and still returns the window; the caller's checks then
        // fail.
        if (!QTest::qWaitFor([&] { return dialog->isVisible() && dialog->isExposed(); }))
            qWarning("the share dialog did not show");
        return dialog;
    }

    // Read from the dialog's "manager" property, so a test can use the same object as the dialog's
    // own controls.
    QObject *shareManager() const
    {
        QWindow *dialog = m_driver->window(m_driver->view(courseware), QStringLiteral("commonShareDlg"));
        return dialog->property("manager").value<QObject *>();
    }

    QString linkText(QWindow *dialog) const
    {
        return PageDriver::item(dialog, "linkText")->property("text").toString();
    }

    // At least one share request must have been recorded, since last() on an empty list is an
    // error; the tests wait for a link or a request count first.
    QString lastShare(const char *key) const { return query(m_space->requests(CloudPaths::shareResource).last(), key); }

    // Clicks a field of a dialog and types into it.
    bool type(QWindow *dialog, const char *field, const QString &text)
    {
        // Key presses go to the item with active focus, and an item gets that only in the active
        // window, so the window is activated before the field is clicked.
        dialog->requestActivate();
        if (!QTest::qWaitForWindowActive(dialog))
            return false;
        QQuickItem *input = PageDriver::item(dialog, QLatin1String(field));
        m_driver->click(input);
        if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }))
            return false;
        // Meant for plain characters only: toLatin1() returns 0 for anything outside Latin-1.
        for (const QChar c : text)
            QTest::keyClick(dialog, c.toLatin1());
        return true;
    }
};

TAVLO_TEST_CLASS(MoveSharePageTests);

#include "tst_move_share_page.moc"
