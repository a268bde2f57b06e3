// The tool host and the board window's commands at the design size, with the
// QML module the shell gives the board's pop-ups.
#include "DesignSize.h"
#include "GlobalModule.h"

#include "TestRegistry.h"

namespace {

bool setUp()
{
    return BoardTestSupport::useDesignSize() && BoardTestSupport::registerGlobalModule();
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(setUp));
