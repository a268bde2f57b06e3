// The eraser at the design size on the 1920 x 1080 test screen.
#include "DesignSize.h"
#include "TestRegistry.h"

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(BoardTestSupport::useDesignSize));
