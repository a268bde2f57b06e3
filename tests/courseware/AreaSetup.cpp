// The translator needs no window system.
#include "TestRegistry.h"

TAVLO_TEST_AREA(TestSupport::TestArea().withApplication(TestSupport::TestApplication::Core));
