// The scene at the design size on a 1920 x 1080 full screen.
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"

#include "TestRegistry.h"

namespace {

bool useDesignSize()
{
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    return true;
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(useDesignSize));
