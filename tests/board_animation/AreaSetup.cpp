// The players' debug output would drown the test log.
#include "TestRegistry.h"

#include <QLoggingCategory>

namespace {

bool quietDebugOutput()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return true;
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(quietDebugOutput));
