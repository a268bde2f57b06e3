// Pages render at the 1920 x 1080 full screen with the media items
// installed; the progress dialog's QML imports the shell's module.
#include "canvas/CommonUITool.h"
#include "media/MediaItems.h"

#include "DesignSize.h"
#include "GlobalModule.h"
#include "MediaFixtures.h"
#include "TestRegistry.h"

namespace {

bool setUpBoard()
{
    CommonUITool::fullSize = QSize(1920, 1080);
    MediaItems::install();
    return BoardTestSupport::useDesignSize() && BoardTestSupport::registerGlobalModule();
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().beforeApplication(TestSupport::skipKernelDisplaySink).atStart(setUpBoard));
