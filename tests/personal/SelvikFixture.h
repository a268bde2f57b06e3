#pragma once

#include "CloudFixture.h"

#include <QJsonDocument>
#include <QString>
#include <QVariant>

class QQuickItem;
class QQuickWindow;
class SelvikInterface;

// The personal-centre plug-in as the shell loads it (build/bin/libSelvik.so),
// and ways to reach and drive its QML by objectName. The plug-in's classes are
// hidden, so the tests reach them only through Qt's meta-object system.
namespace SelvikFixture {

// Loads the plug-in once (after CloudFixture::start()); null on failure.
SelvikInterface *root();
// Ends the plug-in's root while the application still exists.
void unload();
QString loadError();

// A QML object of the plug-in by objectName (windows included).
QObject *find(const char *objectName);
QQuickWindow *window(const char *objectName);
QQuickItem *item(const char *objectName);
// The n-th row of a choice list.
QQuickItem *choiceRow(const char *listName, int row);

// The plug-in's managers and context objects.
QObject *manager(const char *className);
QObject *global();
QObject *utils();

// The login token every test signs in with; it must never reach the log.
extern const QString token;

// Shows the user card at (x, y) as the shell does and waits for its requests.
QQuickWindow *showCard(int x = 200, int y = 120);
// Opens the settings dialog through the card's "账号设置" row.
QQuickWindow *openSettings();

// Left click in the middle of an item.
void click(QQuickItem *item);
// Waits until the global thread pool is idle and queued results are handled.
void settle();
// Hides every window of the plug-in.
void hideAll();
// Saves what a window shows to build/tests/personal-screenshots/<name>.png.
void grab(QQuickWindow *window, const QString &name);

// Forgets the served answers and the recorded requests of every fake server.
void resetServers();

// Server answers: a success map with `data`, or any JSON body.
TestSupport::FakeResponse ok(const QVariant &data);
TestSupport::FakeResponse reply(const QVariantMap &map);
// Serves a path of the cloud server (any method), fixed or computed per request.
void serve(const QString &path, const TestSupport::FakeResponse &response);
void serve(const QString &path, const TestSupport::FakeHttpServer::Handler &handler);
// Requests that reached a path of the cloud server.
QList<TestSupport::RecordedRequest> requestsTo(const QString &path);

// Paths of the personal centre's cloud operations.
extern const QString sessionPath;
extern const QString userInfoPath;
extern const QString phasesPath;
extern const QString subjectsPath;
extern const QString updateUserPath;
extern const QString exitLoginPath;
extern const QString uploadCheckPath;

// A signed-in user whose telephone is `telephone`, and user information.
void serveUser(const QVariantMap &sessionUser, const QVariantList &schools = {}, const QVariantList &relations = {});

} // namespace SelvikFixture
