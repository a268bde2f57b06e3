// The board window at the design size, with the QML module the shell gives
// the board's pop-ups.
#include "DesignSize.h"
#include "GlobalModule.h"

#include "TestRegistry.h"

int runQuickPanelOnTwoScreens(QStringList const &arguments);

namespace {

bool setUp()
{
    return BoardTestSupport::useDesignSize() && BoardTestSupport::registerGlobalModule();
}

} // namespace

// Started with --quick-panel-on-two-screens, the executable is the helper
// process of the pop-ups' screen test, on an X server with two screens.
TAVLO_TEST_AREA(
    TestSupport::TestArea().withHelperMode("--quick-panel-on-two-screens", runQuickPanelOnTwoScreens).atStart(setUp));
