// The board view at the design size on a 1920 x 1080 full screen, with
// the teaching tools' maker handed to the scene.
#include "canvas/BaseGraphicsItem.h"
#include "canvas/CommonUITool.h"
#include "tools/TeachingToolMaker.h"

#include "DesignSize.h"

#include "TestRegistry.h"

namespace {

bool useFullScreen()
{
    // Signal spies read the operations' item arguments.
    qRegisterMetaType<BaseGraphicsItem *>();
    CommonUITool::fullSize = QSize(1920, 1080);
    TeachingToolMaker::install();
    return BoardTestSupport::useDesignSize();
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(useFullScreen));
