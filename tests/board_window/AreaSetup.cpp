// The board window at the design size.
#include "DesignSize.h"

#include "TestRegistry.h"

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(BoardTestSupport::useDesignSize));
