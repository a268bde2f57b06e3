// The players' debug output would drown the test log.
#include "TestRegistry.h"

#include <QLoggingCategory>

namespace {

bool quietDebugOutput()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return true;
}

TestSupport::TestArea animationArea()
{
    TestSupport::TestArea area;
    area.start = quietDebugOutput;
    return area;
}

} // namespace

TAVLO_TEST_AREA(animationArea());
