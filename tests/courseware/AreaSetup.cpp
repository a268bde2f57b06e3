// The translator needs no window system.
#include "TestRegistry.h"

namespace {

TestSupport::TestArea coursewareArea()
{
    TestSupport::TestArea area;
    area.application = TestSupport::TestApplication::Core;
    return area;
}

} // namespace

TAVLO_TEST_AREA(coursewareArea());
