// Started with --overlay-without-x11, the executable is the child process of
// the click-through test instead (an overlay on a platform without X11).
#include "TestRegistry.h"

int runOverlayWithoutX11(QStringList const &arguments);

TAVLO_TEST_AREA(TestSupport::TestArea().withHelperMode("--overlay-without-x11", runOverlayWithoutX11));
