// The widget kit at the design size: every scaled length equals its design
// length.
#include "canvas/SizeControl.h"

#include "TestRegistry.h"

namespace {

bool useDesignSize()
{
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    return true;
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(useDesignSize));
