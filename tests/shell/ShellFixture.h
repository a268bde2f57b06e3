#pragma once

#include "FakeHttpServer.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class MainWindow;

namespace ShellFixture {

// Stand-in plug-ins by the part they play.
enum class Part { Login, Selvik, Nubra, Oskel, Dorvan };
QString fileName(Part part);       // "libLogin.so", ...
QString standInLibrary(Part part); // absolute path of the stand-in plug-in
QString realLibrary(Part part);    // absolute path of the deliverable in build/bin

// A folder of plug-in links the shell loads from: each real file name points
// at the stand-in that plays it.
class PluginFolder
{
public:
    // `real` parts link the built deliverable instead of their stand-in.
    explicit PluginFolder(const QList<Part> &parts, const QList<Part> &real = {});
    // A file under a real name that holds another plug-in (a wrong identifier).
    void addForeign(Part asPart, Part actually);
    // Makes this folder (and Qt's own plug-ins) the only library paths.
    void useForLoading() const;
    QString path() const;

private:
    QTemporaryDir m_dir;
};

QList<Part> allParts();

// The shell as the program builds it, loading from folder; the journal is
// cleared first.
std::unique_ptr<MainWindow> makeShell(const PluginFolder &folder);

// The root object a part's file gave (the same object the shell holds).
QObject *root(const PluginFolder &folder, Part part);
// Emits a plug-in signal by name on the GUI thread.
void emitSignal(QObject *root, const char *signal);
void emitSignal(QObject *root, const char *signal, const QString &argument);

// Journal entries that begin with prefix (all when empty).
QStringList journal(const QString &prefix = QString());

// Answers every message box that comes up (OK) and keeps "title|text" of each.
class MessageBoxCatcher : public QObject
{
    Q_OBJECT
public:
    MessageBoxCatcher();
    QStringList boxes() const { return m_boxes; }

private:
    QTimer m_poll;
    QStringList m_boxes;
};

// The cloud fake that the shell's requests go to (started before any test),
// and how long the shell waits for a stalled reply while the tests run.
constexpr int kStallTimeoutMs = 1500;
// The reply size limit while the tests run: small, so a test shows it quickly.
constexpr int kMaxReplyBytes = 1 << 20;
TestSupport::FakeHttpServer &cloud();
void startCloud();
void stopCloud();

// Waits until the global thread pool has no running task.
void waitForPool();

} // namespace ShellFixture
