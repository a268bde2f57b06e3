/*
 * Loads the Selvik plug-in once, finds and drives its QML windows by object name, and answers its
 * cloud requests. The answers sit in the routes table: serve() fills it, the handler set by
 * installRoutes() looks requests up in it, and resetServers() empties it and sets that handler, so
 * it has to run before serve(). The finders and window helpers start from root(), which is null
 * when loading failed and after unload(), so they need a loaded plug-in.
 */
#include "SelvikFixture.h"

#include "PngBytes.h"
#include "SelvikInterface.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPluginLoader>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtTest>

using TestSupport::FakeResponse;
using TestSupport::RecordedRequest;

namespace SelvikFixture {

// These paths serve as keys of routes and are matched exactly against the path of a request.
const QString sessionPath = QStringLiteral("/corvalt/web/whiteWare/getSessionUserByToken");
const QString userInfoPath = QStringLiteral("/corvalt/resource/login/getUserInfo");
const QString phasesPath = QStringLiteral("/corvalt/class/resource/getDictPhaseList");
const QString subjectsPath = QStringLiteral("/corvalt/class/resource/getSubjects");
const QString updateUserPath = QStringLiteral("/corvalt/resource/login/updateUserAndDict");
const QString exitLoginPath = QStringLiteral("/corvalt/resource/login/exitLogin");
const QString uploadCheckPath = QStringLiteral("/corvalt/teachingTool/workbench/fileUploadCheck");

// AreaSetup.cpp searches the captured log for this text at the end, so it must be text that no
// other message would contain.
const QString token = QStringLiteral("selvik-token-7Qx2");

namespace {

QString error;

QMutex routesMutex;
QMap<QString, TestSupport::FakeHttpServer::Handler> routes;

void installRoutes()
{
    CloudFixture::get().cloud.setHandler([](const RecordedRequest &request) {
        // The handler is copied out under the lock and called after the lock is released, so a
        // handler may itself call serve(), which takes the same mutex.
        TestSupport::FakeHttpServer::Handler handler;
        {
            QMutexLocker lock(&routesMutex);
            handler = routes.value(request.path);
        }
        // A path without a route yields an empty handler and is answered with status 0 and no
        // body.
        return handler ? handler(request) : FakeResponse{0, QByteArray(), {}};
    });
}

// QObject children and visual children alike: windows hang off items as
// QObject children, list rows only as visual children.
QObject *findIn(QObject *object, const QString &name)
{
    if (!object)
        return nullptr;
    if (object->objectName() == name)
        return object;
    for (QObject *child : object->children()) {
        if (QObject *found = findIn(child, name))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems()) {
            // Items whose QObject parent is this object were already searched in the loop above.
            if (child->parent() != object) {
                if (QObject *found = findIn(child, name))
                    return found;
            }
        }
    }
    if (auto *window = qobject_cast<QQuickWindow *>(object)) {
        if (window->contentItem()->parent() != object)
            return findIn(window->contentItem(), name);
    }
    return nullptr;
}

} // namespace

namespace {

SelvikInterface *loaded()
{
    // Runs once, on the first call, and keeps a null result too, so a failed load is not tried
    // again. Destroying the loader does not unload the library, so the instance outlives it.
    static SelvikInterface *selvik = [] {
        QPluginLoader loader(QDir(TestSupport::binaryDir()).filePath(QStringLiteral("libSelvik.so")));
        QObject *instance = loader.instance();
        if (!instance)
            error = loader.errorString();
        return qobject_cast<SelvikInterface *>(instance);
    }();
    return selvik;
}

bool unloaded = false;

} // namespace

SelvikInterface *root()
{
    // loaded() keeps its pointer for good. After unload() that pointer is stale, and the flag
    // keeps it from being handed out.
    return unloaded ? nullptr : loaded();
}

void unload()
{
    hideAll();
    delete root();
    unloaded = true;
}

QString loadError()
{
    return error;
}

QObject *find(const char *objectName)
{
    return findIn(root()->rootObject(), QLatin1String(objectName));
}

QQuickWindow *window(const char *objectName)
{
    return qobject_cast<QQuickWindow *>(find(objectName));
}

QQuickItem *item(const char *objectName)
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

QQuickItem *choiceRow(const char *listName, int row)
{
    // Searches below the named list only, since a row name such as choice_2 does not tell which
    // list the row belongs to.
    return qobject_cast<QQuickItem *>(findIn(find(listName), QStringLiteral("choice_%1").arg(row)));
}

QObject *manager(const char *className)
{
    const QList<QObject *> children = root()->children();
    for (QObject *child : children) {
        // The hidden classes cannot be named in a cast, so the class name is compared as text.
        // Only direct children of the root are looked at.
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            return child;
    }
    return nullptr;
}

QObject *global()
{
    return root()->rootContext()->contextProperty(QStringLiteral("$global")).value<QObject *>();
}

QObject *utils()
{
    return root()->rootContext()->contextProperty(QStringLiteral("$utils")).value<QObject *>();
}

QQuickWindow *showCard(int x, int y)
{
    // A card hidden a moment ago can still be the active window: the window
    // system tells of the lost focus later, and the platform then waits a
    // little for the focus to come back before it lets go. Shown again in that
    // time, the card would count as active at once, and the late loss would
    // hide it after the wait below. Where the focus never moves on, the
    // card is shown after the wait's time-out all the same.
    if (QQuickWindow *hidden = window("myDlg"); hidden && !hidden->isVisible())
        (void)QTest::qWaitFor([hidden] { return QGuiApplication::focusWindow() != hidden; });
    // Set before the card is shown, so that the token is there for whatever the card requests.
    root()->setToken(token);
    root()->showMyDlgHandled(x, y);
    QQuickWindow *card = window("myDlg");
    // The card hides when it loses the activation it asks for: a click is
    // safe once it has it.
    if (card && QTest::qWaitForWindowExposed(card) && QTest::qWaitForWindowActive(card))
        settle();
    return card;
}

QQuickWindow *openSettings()
{
    showCard();
    click(item("cardAccountSetting"));
    QQuickWindow *dialog = window("settingDlg");
    if (dialog && QTest::qWaitForWindowExposed(dialog))
        settle();
    return dialog;
}

// A failed QVERIFY marks the test as failed but returns only from click(), so the caller goes on.
// The click lands on the item's middle in scene coordinates: an unscaled 40 x 20 item at (100, 50)
// is clicked at (120, 60).
void click(QQuickItem *item)
{
    QVERIFY(item);
    QQuickWindow *window = item->window();
    QVERIFY(window && window->isVisible());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void settle()
{
    // One round can lead to the next, as a result handled by processEvents() may start new work in
    // the pool. Three rounds cover short chains of this kind.
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater(), so the pending deletions are sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void hideAll()
{
    for (const char *name : {"myDlg", "settingDlg", "syncChoices", "phaseChoices", "subjectChoices", "schoolChoices",
                             "aboutDlg", "updateDlg"}) {
        if (QQuickWindow *shown = window(name))
            shown->hide();
    }
    settle();
}

void grab(QQuickWindow *window, const QString &name)
{
    const QDir dir(TestSupport::binaryDir() + QStringLiteral("/../tests/personal-screenshots"));
    QDir().mkpath(dir.path());
    // A window shown a moment ago may not be exposed yet, and grabbing it
    // then crashes.
    if (!QTest::qWaitForWindowExposed(window)) {
        qWarning("The window of %s was never exposed: no screenshot.", qPrintable(name));
        return;
    }
    window->grabWindow().save(dir.filePath(name + QStringLiteral(".png")));
}

void resetServers()
{
    CloudFixture::get().reset();
    {
        QMutexLocker lock(&routesMutex);
        routes.clear();
    }
    installRoutes();
    // Avatars the server's addresses point at.
    QImage avatar(64, 64, QImage::Format_RGB32);
    avatar.fill(QColor("#F2A65A"));
    // Has to come after the clear above, which would drop this route.
    serve(QStringLiteral("/img/a.png"),
          FakeResponse{200, TestSupport::pngBytes(avatar), {{"Content-Type", "image/png"}}});
}

FakeResponse ok(const QVariant &data)
{
    // The state is the text "1", not a number: data of {"a": 1} is sent with state "1" beside it
    // and comes back unchanged under the key data.
    return reply({{QStringLiteral("state"), QStringLiteral("1")},
                  {QStringLiteral("code"), QString()},
                  {QStringLiteral("data"), data}});
}

FakeResponse reply(const QVariantMap &map)
{
    return FakeResponse::json(QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact));
}

void serve(const QString &path, const FakeResponse &response)
{
    serve(path, [response](const RecordedRequest &) { return response; });
}

void serve(const QString &path, const TestSupport::FakeHttpServer::Handler &handler)
{
    QMutexLocker lock(&routesMutex);
    // insert() replaces an earlier handler, so a test can change the answer of a path halfway
    // through.
    routes.insert(path, handler);
}

QList<RecordedRequest> requestsTo(const QString &path)
{
    QList<RecordedRequest> matching;
    const QList<RecordedRequest> all = CloudFixture::get().cloud.requests();
    for (const RecordedRequest &request : all) {
        if (request.path == path)
            matching << request;
    }
    return matching;
}

void serveUser(const QVariantMap &sessionUser, const QVariantList &schools, const QVariantList &relations)
{
    // The session answer carries the telephone alone, while the user information carries the whole
    // user with schools and relations. A user map without a telephone gives a JSON null here.
    serve(
        sessionPath,
        ok(QVariantMap{{QStringLiteral("sessionUser"),
                        QVariantMap{{QStringLiteral("telephone"), sessionUser.value(QStringLiteral("telephone"))}}}}));
    serve(userInfoPath, ok(QVariantMap{{QStringLiteral("sessionUser"), sessionUser},
                                       {QStringLiteral("schoolList"), schools},
                                       {QStringLiteral("userRelateList"), relations}}));
}

} // namespace SelvikFixture
