/*
 * Builds a main window around a temporary folder of plug-in links and gives tests the means to
 * drive and observe it. A test makes a PluginFolder, passes it to makeShell(), reaches the loaded
 * plug-ins through root(), emits their signals and reads the resulting calls back with journal().
 * The fake cloud server is shared by the whole process: startCloud() must run before cloud() is
 * used, and stopCloud() ends it.
 */
#include "ShellFixture.h"

#include "Global.h"
#include "MainWindow.h"
#include "StandInJournal.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QPluginLoader>
#include <QThreadPool>
#include <QtTest>

namespace ShellFixture {

QString fileName(Part part)
{
    switch (part) {
    case Part::Login:
        return QStringLiteral("libLogin.so");
    case Part::Selvik:
        return QStringLiteral("libSelvik.so");
    case Part::Nubra:
        return QStringLiteral("libNubra.so");
    case Part::Oskel:
        return QStringLiteral("libOskel.so");
    case Part::Dorvan:
        return QStringLiteral("libDorvan.so");
    }
    return QString();
}

QString standInLibrary(Part part)
{
    const QString real = fileName(part);
    // libOskel.so -> libStandInOskel.so
    return QStringLiteral(SHELL_STANDIN_DIR "/libStandIn") + real.mid(3);
}

QList<Part> allParts()
{
    return {Part::Login, Part::Selvik, Part::Nubra, Part::Oskel, Part::Dorvan};
}

QString realLibrary(Part part)
{
    // A plug-in folder chosen at build time wins; without one the deliverables are taken from
    // TestSupport::binaryDir().
    const QString chosen = QStringLiteral(SHELL_REAL_PLUGIN_DIR);
    return (chosen.isEmpty() ? TestSupport::binaryDir() : chosen) + QLatin1Char('/') + fileName(part);
}

PluginFolder::PluginFolder(const QList<Part> &parts, const QList<Part> &real)
{
    for (Part part : parts)
        QFile::link(real.contains(part) ? realLibrary(part) : standInLibrary(part), m_dir.filePath(fileName(part)));
}

void PluginFolder::addForeign(Part asPart, Part actually)
{
    // QFile::link does not replace an existing file, so asPart must have been left out of the
    // constructor's list.
    QFile::link(standInLibrary(actually), m_dir.filePath(fileName(asPart)));
}

void PluginFolder::useForLoading() const
{
    // This replaces the whole list, so Qt's own plug-in folder has to be named again.
    QCoreApplication::setLibraryPaths({m_dir.path(), QLibraryInfo::location(QLibraryInfo::PluginsPath)});
}

QString PluginFolder::path() const
{
    return m_dir.path();
}

std::unique_ptr<MainWindow> makeShell(const PluginFolder &folder)
{
    // One Global per main window, as in the program: the new window makes and
    // owns a fresh one (with no connections left from an earlier window).
    waitForPool();
    // The pool is drained first, since a running task might still use the old Global.
    delete Global::instance();
    folder.useForLoading();
    StandInJournal::clear();
    return std::make_unique<MainWindow>();
}

QObject *root(const PluginFolder &folder, Part part)
{
    // Loaders for the same file share one instance, and destroying this loader does not unload it.
    // A file that cannot be loaded gives null.
    QPluginLoader loader(folder.path() + QLatin1Char('/') + fileName(part));
    return loader.instance();
}

void emitSignal(QObject *root, const char *signal)
{
    // A failed check returns from this helper alone: the failure is recorded, but the calling test
    // carries on.
    QVERIFY2(QMetaObject::invokeMethod(root, signal), signal);
}

void emitSignal(QObject *root, const char *signal, const QString &argument)
{
    QVERIFY2(QMetaObject::invokeMethod(root, signal, Q_ARG(QString, argument)), signal);
}

QStringList journal(const QString &prefix)
{
    QStringList matching;
    const QStringList entries = StandInJournal::entries();
    for (const QString &entry : entries) {
        if (entry.startsWith(prefix))
            matching.append(entry);
    }
    return matching;
}

MessageBoxCatcher::MessageBoxCatcher()
{
    // A modal box runs its own event loop, in which this timer still fires.
    connect(&m_poll, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_boxes.append(box->windowTitle() + QLatin1Char('|') + box->text());
        box->accept();
    });
    m_poll.start(20);
}

namespace {
std::unique_ptr<TestSupport::FakeHttpServer> cloudServer;
}

TestSupport::FakeHttpServer &cloud()
{
    return *cloudServer;
}

void startCloud()
{
    cloudServer = std::make_unique<TestSupport::FakeHttpServer>();
    if (!cloudServer->start())
        qFatal("the cloud fake does not listen");
    // Set after start(), because the address comes from the listening server.
    qputenv("TAVLO_CLOUD_BASE_URL", cloud().baseUrl().toString().toUtf8());
    // Short enough for a test to see a stalled server given up on.
    qputenv("TAVLO_REQUEST_TIMEOUT_MS", QByteArray::number(kStallTimeoutMs));
    qputenv("TAVLO_IDLE_TIMEOUT_MS", QByteArray::number(kStallTimeoutMs));
    qputenv("TAVLO_MIN_RATE_WINDOW_MS", "1000");
    qputenv("TAVLO_MAX_REPLY_BYTES", QByteArray::number(kMaxReplyBytes));
}

void stopCloud()
{
    // Tasks may still be talking to the server.
    waitForPool();
    cloudServer.reset();
}

void waitForPool()
{
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 10000);
    // Delivers what finished tasks posted to this thread; a time-out above returns before this.
    QCoreApplication::processEvents();
}

} // namespace ShellFixture
