// The media players at the design size on a 1920 x 1080 board, with the
// media items installed into the item factory.
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "media/MediaItems.h"

#include "MediaFixtures.h"
#include "TestRegistry.h"

namespace {

bool boardAtDesignSize()
{
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    CommonUITool::fullSize = QSize(1920, 1080);
    MediaItems::install();
    return true;
}

} // namespace

TAVLO_TEST_AREA(
    TestSupport::TestArea().beforeApplication(TestSupport::skipKernelDisplaySink).atStart(boardAtDesignSize));
