// The geometry library needs Qt Gui only, no widgets.
#include "TestRegistry.h"

namespace {

TestSupport::TestArea geometryArea()
{
    TestSupport::TestArea area;
    area.application = TestSupport::TestApplication::Gui;
    return area;
}

} // namespace

TAVLO_TEST_AREA(geometryArea());
