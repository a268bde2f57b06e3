// The media players at the design size on a 1920 x 1080 board, with the
// media items installed into the item factory, which also starts the media
// back end. GStreamer keeps the machine's own settings: the board's start of
// its back end is under test.
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "media/MediaItems.h"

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

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(boardAtDesignSize));
