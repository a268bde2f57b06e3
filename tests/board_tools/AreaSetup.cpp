// The teaching tools at the design size, their maker handed to the scene.
#include "tools/TeachingToolMaker.h"

#include "DesignSize.h"

#include "TestRegistry.h"

namespace {

bool startUp()
{
    TeachingToolMaker::install();
    return BoardTestSupport::useDesignSize();
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(startUp));
