/*
 * Finds the folders that tests need and gives the process a disposable home. The folder lookups
 * prefer an environment variable to a compiled-in path. The home works by changing this process's
 * environment, and the isolation check recognises it by its folder name, so a further one made
 * meanwhile does nothing.
 */
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

namespace TestSupport {

namespace {

// A variable set to an empty value counts as unset.
QString fromEnvironment(const char *name, const QString &fallback)
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString binaryDir()
{
    // TAVLO_TESTS_TO_BIN: the deliverables' folder seen from the tests' folder.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TAVLO_TESTS_TO_BIN));
    return fromEnvironment("TAVLO_BIN_DIR", QDir::cleanPath(beside));
}

QString sourceDir()
{
    return fromEnvironment("TAVLO_SOURCE_DIR", QStringLiteral(TAVLO_SOURCE_ROOT));
}

bool homeIsIsolated()
{
    const QString config = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CONFIG_HOME"));
    // This text must match the folder name in ThrowAwayHome's pattern:
    // "/tmp/tavlo-test.AbC123/config" counts as isolated.
    return config.contains(QStringLiteral("tavlo-test."));
}

ThrowAwayHome::ThrowAwayHome()
{
    if (homeIsIsolated())
        return;
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    QByteArray pattern = base + "/tavlo-test.XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("ThrowAwayHome: mkdtemp");
        std::abort();
    }
    m_root = pattern;
    const QDir root(QFile::decodeName(m_root));
    const struct
    {
        const char *folder;
        const char *variable;
    } folders[] = {{"config", "XDG_CONFIG_HOME"},
                   {"cache", "XDG_CACHE_HOME"},
                   {"data", "XDG_DATA_HOME"},
                   {"runtime", "XDG_RUNTIME_DIR"},
                   {"tmp", "TMPDIR"}};
    for (const auto &entry : folders) {
        if (!root.mkdir(QLatin1String(entry.folder))) {
            std::fprintf(stderr, "ThrowAwayHome: cannot make %s in %s\n", entry.folder, m_root.constData());
            std::abort();
        }
        qputenv(entry.variable, m_root + '/' + entry.folder);
    }
    // The XDG specification asks that only the owner has access to the runtime folder.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", m_root);
}

ThrowAwayHome::~ThrowAwayHome()
{
    // Without this check an empty m_root would make QDir stand for the working folder, and that
    // would be deleted.
    if (!m_root.isEmpty())
        QDir(QFile::decodeName(m_root)).removeRecursively();
}

} // namespace TestSupport
