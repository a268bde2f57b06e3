#include "LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

namespace LocalTimeZone {

namespace {
constexpr const char *kVariable = "TZ";
constexpr const char *kSystemZoneFile = ":/etc/localtime";
} // namespace

void readOnce()
{
    if (!qEnvironmentVariableIsSet(kVariable))
        qputenv(kVariable, QByteArray(kSystemZoneFile));
}

} // namespace LocalTimeZone
