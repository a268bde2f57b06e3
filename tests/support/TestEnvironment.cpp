#include "TestEnvironment.h"

#include <QDir>
#include <QProcessEnvironment>

namespace TestSupport {

QString binaryDir()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVLO_BIN_DIR"));
}

QString sourceDir()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVLO_SOURCE_DIR"));
}

bool homeIsIsolated()
{
    const QString config = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CONFIG_HOME"));
    return config.contains(QStringLiteral("tavlo-test."));
}

} // namespace TestSupport
