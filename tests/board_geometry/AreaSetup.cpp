// The geometry library needs Qt Gui only, no widgets.
#include "TestRegistry.h"

TAVLO_TEST_AREA(TestSupport::TestArea().withApplication(TestSupport::TestApplication::Gui));
