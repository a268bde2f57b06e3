#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

namespace TestSupport {

namespace {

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
    return config.contains(QStringLiteral("tavlo-test."));
}

} // namespace TestSupport
